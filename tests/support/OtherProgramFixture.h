#pragma once
// A test of windows that follow what the other program writes: a fresh folder whose look at the file
// is taken at once, so the test's own setup is no news, and whose windows, then the other program's
// connection, go before the folder does. Create one in init(), drop it in cleanup().

#include "Fixture.h"
#include "OtherProgram.h"

#include <memory>

class OtherProgramFixture : public Fixture
{
public:
    OtherProgramFixture();
    ~OtherProgramFixture();

    // The program's database file, which the other program writes as well.
    QString database() const;
    // The other program on that file: one connection for the test, opened at the first call.
    OtherProgram& other();

private:
    std::unique_ptr<OtherProgram> m_other;
};
