#pragma once
// The topics of a contact profile, offered as titles of supplementary information.

#include <QStringList>

// The 79 topics in their fixed order: personal data, schooling, military service, family, career,
// dealings with the user's firm, career goals, clubs and beliefs, habits and tastes, character,
// and ethics and competition.
const QStringList& profileTopics();
