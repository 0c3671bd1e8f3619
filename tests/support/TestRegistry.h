#pragma once
// Every tst_*.cpp registers its test class under its own file name; the folder's executable
// runs the one named on its command line (CTest passes it), or all of them.

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace TestRegistry {
using Factory = std::function<std::unique_ptr<QObject>()>;
std::map<std::string, Factory>& all();
bool add(const char* file, Factory factory);
} // namespace TestRegistry

#define QUORVEL_TEST(Class)                                                                                  \
    static const bool quorvel_registered_##Class =                                                           \
        TestRegistry::add(__FILE__, [] { return std::unique_ptr<QObject>(new Class); });
