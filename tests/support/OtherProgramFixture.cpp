/*
 * Wraps the base fixture with a baseline check at the start and an ordered teardown at the end.
 */
#include "OtherProgramFixture.h"

#include "ui/OtherWrites.h"
#include "ui/Windows.h"

OtherProgramFixture::OtherProgramFixture()
{
    OtherWrites::check(); // where the file stands before the test
}

OtherProgramFixture::~OtherProgramFixture()
{
    Windows::closeAll();
    // Runs before Fixture's destructor closes Db and discards the change board.
    m_other.reset();
}

QString OtherProgramFixture::database() const
{
    return file(QStringLiteral("mylive.jxq"));
}

OtherProgram& OtherProgramFixture::other()
{
    if (!m_other)
        m_other = std::make_unique<OtherProgram>(database());
    return *m_other;
}
