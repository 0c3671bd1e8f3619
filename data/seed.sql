insert into user (id, password, logindate, tanchu, mima) values (1, '', '2020-01-01', 0, 0);
