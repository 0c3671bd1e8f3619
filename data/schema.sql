-- Every table, column, default and index of the shared file mylive.jxq.
-- Dates are TEXT 'yyyy-MM-dd', times 'HH:mm:ss', date-times 'yyyy-MM-dd HH:mm:ss'.
-- Where a default is given here, some insert leaves that column out and relies on it.

-- Settings and login ---------------------------------------------------------------------------

-- Row 1 is the login and settings row; rows of kind 101/102 belong to the note-service account.
create table user (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    password TEXT COLLATE NOCASE,
    logindate TEXT,
    xiangdao INTEGER,
    tanchu INTEGER,
    mima INTEGER,
    jiuxing INTEGER
);
create index user_jiuxing on user (jiuxing);

-- Tasks ----------------------------------------------------------------------------------------

create table renwu (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT COLLATE NOCASE,
    content TEXT COLLATE NOCASE,
    grop INTEGER,
    zhuangtai INTEGER DEFAULT 0,
    today TEXT,
    intime TEXT,
    lastday TEXT,
    juese INTEGER DEFAULT 0,
    mubiao INTEGER DEFAULT 0,
    xuhao INTEGER DEFAULT 0,
    zhongyao INTEGER DEFAULT 0,
    jinpo INTEGER DEFAULT 0,
    myday INTEGER DEFAULT 5,
    type1 INTEGER DEFAULT 0,
    xunhuan TEXT COLLATE NOCASE,
    weipai TEXT COLLATE NOCASE,
    rwtype TEXT COLLATE NOCASE,
    paytime INTEGER DEFAULT 0,
    startday TEXT,
    starttime TEXT,
    wangluo TEXT COLLATE NOCASE
);
-- A day's tasks: its closed ones (filtered here, not in the table) and the month's counts per day.
create index renwu_today on renwu (today, zhuangtai, type1, myday);
-- Open tasks of past days (the offer at the home page's load), and the reminder times of a day's open
-- tasks read from the index alone.
create index renwu_state_today on renwu (zhuangtai, today, intime);
create index renwu_grop on renwu (grop, zhuangtai);
-- Lists of one bucket read in day order (delegated, to-do) and the reference list in last-day order.
create index renwu_grop_today on renwu (grop, today);
create index renwu_grop_lastday on renwu (grop, lastday);
-- A goal's tasks in their order (the week plan reads them a page at a time).
create index renwu_mubiao on renwu (mubiao, xuhao);
create index renwu_juese on renwu (juese);
-- Category lists within a period (review by category).
create index renwu_rwtype on renwu (rwtype, today);
-- Recurring tasks in day order, and the few marked key tasks the first login of a day clears.
create index renwu_recurring on renwu (today) where type1>0;
create index renwu_keymarks on renwu (myday) where myday is not 5;
-- The home page's open lists in their order, read a page at a time: the schedule of one day, of
-- every day, and the to-do list. The conditions carry a unary plus, and the queries repeat them
-- word for word: so no index on grop or zhuangtai can take them and the planner reads these in order.
create index renwu_open_day on renwu (today, myday, intime) where +zhuangtai = 0 and +grop in (2, 5);
create index renwu_open_schedule on renwu (myday, intime) where +zhuangtai = 0 and +grop in (2, 5);
create index renwu_open_todo on renwu (juese, xuhao) where +zhuangtai = 0 and +grop = 6;
-- The task statistics of a period: counted inside these two indexes alone, grouped in their order.
-- The days of the period, and the to-do bucket (whose query repeats the condition word for word).
create index renwu_period_stats on renwu (today, zhuangtai, zhongyao, jinpo, paytime);
create index renwu_todo_stats on renwu (zhuangtai, zhongyao, jinpo, paytime, today, grop) where +grop = 6;

create table rwtype (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    rwtype TEXT COLLATE NOCASE
);

-- Execution memos of a task.
create table rerenwu (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    content TEXT COLLATE NOCASE,
    renwuid INTEGER,
    djdate TEXT DEFAULT (date('now','localtime'))
);
create index rerenwu_renwuid on rerenwu (renwuid);

-- Maxims, growth challenges and tutorial entries.
create table xiangdao (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT COLLATE NOCASE,
    content TEXT COLLATE NOCASE,
    ltype TEXT COLLATE NOCASE,
    paixu INTEGER,
    imageurl TEXT COLLATE NOCASE,
    wancheng INTEGER DEFAULT 0
);
create index xiangdao_ltype on xiangdao (ltype, paixu);
create index xiangdao_title on xiangdao (title);

-- The growth plan: exactly one row.
create table chengzhang (
    hisname TEXT COLLATE NOCASE,
    zhuangtai INTEGER,
    ksdate TEXT
);

-- The home picture: at most one row, drmid 1.
create table drmpic (
    drmid INTEGER,
    picname TEXT COLLATE NOCASE
);

-- Roles and goals ------------------------------------------------------------------------------

create table juese (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT COLLATE NOCASE,
    content TEXT COLLATE NOCASE
);

create table juesenote (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    content TEXT COLLATE NOCASE,
    djdate TEXT,
    juese INTEGER
);
create index juesenote_juese on juesenote (juese);

-- The first three columns keep this order: the goal-and-role join is read by position.
create table mubiao (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT COLLATE NOCASE,
    content TEXT COLLATE NOCASE,
    ksdate TEXT,
    jsdate TEXT,
    juese INTEGER,
    zhuangtai INTEGER,
    progress INTEGER,
    wcdate TEXT
);
create index mubiao_juese on mubiao (juese);
create index mubiao_dates on mubiao (ksdate, jsdate);
-- A role's goals by deadline: the plan by role walks roles, goals and tasks in this order and reads
-- a page at a time (with renwu_mubiao, no sort of all tasks).
create index mubiao_juese_jsdate on mubiao (juese, jsdate);

create table lmubiao (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT COLLATE NOCASE,
    ksdate TEXT,
    jsdate TEXT,
    quanzhong INTEGER,
    wczt INTEGER DEFAULT 0
);

create table remubiao (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    content TEXT COLLATE NOCASE,
    djdate TEXT,
    mubiao INTEGER
);
create index remubiao_mubiao on remubiao (mubiao);

create table file2mubiao (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    fileurl TEXT COLLATE NOCASE,
    mubiaoid INTEGER
);
create index file2mubiao_mubiaoid on file2mubiao (mubiaoid);

create table news2mubiao (
    newsid INTEGER,
    mubiaoid INTEGER
);
create index news2mubiao_mubiaoid on news2mubiao (mubiaoid);

create table mengxiang (
    title TEXT COLLATE NOCASE,
    drmid INTEGER
);

-- Knowledge notes ------------------------------------------------------------------------------

create table fangfa (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT COLLATE NOCASE,
    content TEXT COLLATE NOCASE,
    addtime TEXT,
    ltype TEXT COLLATE NOCASE
);
create index fangfa_ltype on fangfa (ltype, addtime);
create index fangfa_addtime on fangfa (addtime);

create table fftype (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    fftype TEXT COLLATE NOCASE
);

-- Journal and self-test ------------------------------------------------------------------------

create table tiwen (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT COLLATE NOCASE,
    content TEXT COLLATE NOCASE,
    ctype INTEGER
);
create index tiwen_ctype on tiwen (ctype);

create table huida (
    cdate TEXT,
    cid INTEGER,
    pcontent TEXT COLLATE NOCASE
);
create index huida_cdate on huida (cdate, cid);

create table ganwu (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    obtype TEXT COLLATE NOCASE,
    content TEXT COLLATE NOCASE
);

create table ceping (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT COLLATE NOCASE,
    ltype TEXT COLLATE NOCASE,
    content TEXT COLLATE NOCASE,
    lingfen TEXT COLLATE NOCASE,
    yifen TEXT COLLATE NOCASE,
    sanfen TEXT COLLATE NOCASE,
    wancheng INTEGER DEFAULT 0
);
create index ceping_ltype on ceping (ltype);

create table ceriqi (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    ctype TEXT COLLATE NOCASE,
    cdate TEXT,
    memo TEXT COLLATE NOCASE
);
create index ceriqi_cdate on ceriqi (cdate);

create table cefen (
    cdate TEXT,
    cid INTEGER,
    grade INTEGER
);
create index cefen_cdate on cefen (cdate, cid);

-- Contacts -------------------------------------------------------------------------------------

create table renji (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT COLLATE NOCASE,
    sex INTEGER,
    tel TEXT COLLATE NOCASE,
    mob TEXT COLLATE NOCASE,
    "add" TEXT COLLATE NOCASE,
    zip TEXT COLLATE NOCASE,
    email TEXT COLLATE NOCASE,
    msn TEXT COLLATE NOCASE,
    title TEXT COLLATE NOCASE,
    leibie INTEGER,
    birthday TEXT,
    nongli TEXT COLLATE NOCASE,
    renge INTEGER
);
create index renji_name on renji (name);
create index renji_leibie on renji (leibie);
-- Contacts whose solar birthday falls on a month and day (the first login of a day).
create index renji_monthday on renji (substr(birthday, 6, 5));

create table gxlb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    gxlb TEXT COLLATE NOCASE
);

create table rjxx (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    renji INTEGER,
    title TEXT COLLATE NOCASE,
    content TEXT COLLATE NOCASE,
    type1 TEXT COLLATE NOCASE,
    addtime TEXT DEFAULT (date('now','localtime'))
);
create index rjxx_renji on rjxx (renji);

create table mybook (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT COLLATE NOCASE,
    addtime TEXT,
    btype INTEGER,
    uid INTEGER
);
create index mybook_uid on mybook (uid);

create table mybook2 (
    tid INTEGER,
    wenti TEXT COLLATE NOCASE,
    mycontent TEXT COLLATE NOCASE
);
create index mybook2_tid on mybook2 (tid);

-- Finance --------------------------------------------------------------------------------------

create table zhanghao (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    zhname TEXT COLLATE NOCASE,
    leixing TEXT COLLATE NOCASE,
    moneys REAL,
    addtime TEXT,
    haoma TEXT COLLATE NOCASE,
    beizhu TEXT COLLATE NOCASE
);
create index zhanghao_zhname on zhanghao (zhname);
create index zhanghao_leixing on zhanghao (leixing);

create table zhanghaotype (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    typename TEXT COLLATE NOCASE
);

-- The column order is fixed: the transfer list reads its join by position.
create table shouzhi (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    yuanyin TEXT COLLATE NOCASE,
    shouzhi INTEGER,
    zhanghao TEXT COLLATE NOCASE,
    leixing TEXT COLLATE NOCASE,
    moneys REAL,
    addtime TEXT,
    beizhu TEXT COLLATE NOCASE
);
create index shouzhi_addtime on shouzhi (addtime);
create index shouzhi_kind on shouzhi (shouzhi, addtime);
create index shouzhi_zhanghao on shouzhi (zhanghao);
create index shouzhi_leixing on shouzhi (leixing);
-- A month's sums by category read from the index alone (预算管理).
create index shouzhi_month on shouzhi (addtime, leixing, moneys);
create index shouzhi_yuanyin on shouzhi (yuanyin);

create table shouzhitype (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    shouzhi INTEGER,
    typename TEXT COLLATE NOCASE
);

create table yusuan (
    y_year INTEGER,
    y_month INTEGER,
    y_type TEXT COLLATE NOCASE,
    y_value REAL
);
create index yusuan_month on yusuan (y_year, y_month, y_type);

create table zidong (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    shouzhi INTEGER,
    leixing TEXT COLLATE NOCASE,
    yuanyin TEXT COLLATE NOCASE,
    moneys REAL
);

-- Stock ----------------------------------------------------------------------------------------

create table spkc (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    spmc TEXT COLLATE NOCASE,
    splb TEXT COLLATE NOCASE,
    spsl REAL,
    cbj REAL,
    bz TEXT COLLATE NOCASE
);
create index spkc_goods on spkc (splb, spmc);
create index spkc_spmc on spkc (spmc);

create table splb (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    typename TEXT COLLATE NOCASE
);

-- id stays first: the loss list reads its join by position.
create table spsh (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    spmc TEXT COLLATE NOCASE,
    splb TEXT COLLATE NOCASE,
    shsl REAL,
    shrq TEXT,
    bz TEXT COLLATE NOCASE
);
create index spsh_shrq on spsh (shrq);

create table spcg (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    splb TEXT COLLATE NOCASE,
    spmc TEXT COLLATE NOCASE,
    cgsl REAL,
    cbj REAL,
    zfzh TEXT COLLATE NOCASE,
    gys TEXT COLLATE NOCASE,
    cgrq TEXT,
    bz TEXT COLLATE NOCASE
);
create index spcg_cgrq on spcg (cgrq);
-- The 30 days' total read from the index alone (采购管理).
create index spcg_sum on spcg (cgrq, cgsl, cbj);

create table spxs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    splb TEXT COLLATE NOCASE,
    spmc TEXT COLLATE NOCASE,
    xssl REAL,
    xsjg REAL,
    srzh TEXT COLLATE NOCASE,
    xsrq TEXT,
    kehu TEXT COLLATE NOCASE,
    bz TEXT COLLATE NOCASE
);
create index spxs_xsrq on spxs (xsrq);
-- The 30 days' total read from the index alone (销售管理).
create index spxs_sum on spxs (xsrq, xssl, xsjg);

create table gys (
    gys TEXT COLLATE NOCASE
);

create table kehu (
    kehu TEXT COLLATE NOCASE
);
