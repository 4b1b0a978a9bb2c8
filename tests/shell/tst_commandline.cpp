/*
 * Checks CommandLine, which turns an argument list into one Request (Run, Help, Version or Error)
 * with error, help and version texts, and qtArguments, which splits Qt options written with '='
 * into option and value. Each requests row prepends a program path, calls parse and, for Error,
 * compares the full errorText message. Help text is read while a QCoreApplication exists. The last
 * test gives the split arguments to a QGuiApplication to show that Qt itself consumes them.
 */
#include "shell/commandline.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>

using Request = CommandLine::Request;
// Registers the enum so QTest::addColumn<Request> and QFETCH can store and read it as test data.
Q_DECLARE_METATYPE(CommandLine::Request)

class CommandLineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requests_data();
    void requests();
    void versionIsTheShortVersion();
    void helpNamesTheProgramAndItsOptions();
    void qtOptionsWithTheirValues_data();
    void qtOptionsWithTheirValues();
    void qtReadsTheSplitOptions();
};

void CommandLineTest::requests_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("error");

    // SkipEmptyParts makes args("") an empty list, so the "nothing" row passes only the program
    // path.
    const auto args = [](const char *text) {
        return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    QTest::newRow("nothing") << args("") << Request::Run << QString();
    QTest::newRow("Qt's options with their values")
        << args("-platform offscreen -style fusion -display :3 -name v -geometry 460x480")
        << Request::Run << QString();
    QTest::newRow("Qt's options in other spellings")
        << args("--platform xcb -style=fusion -qwindowtitle T -reverse -nograb") << Request::Run
        << QString();
    QTest::newRow("--help") << args("--help") << Request::Help << QString();
    QTest::newRow("-h") << args("-h") << Request::Help << QString();
    QTest::newRow("-?") << args("-?") << Request::Help << QString();
    QTest::newRow("--version") << args("--version") << Request::Version << QString();
    QTest::newRow("-v after a Qt option")
        << args("-platform xcb -v") << Request::Version << QString();
    // Order does not matter here: "-v -h" still gives Help.
    QTest::newRow("help wins over version") << args("-v -h") << Request::Help << QString();
    QTest::newRow("unknown option")
        << args("--bogus") << Request::Error << QStringLiteral("Unknown option 'bogus'.");
    // An unknown option turns even a help request into Error.
    QTest::newRow("unknown option beside --help")
        << args("--help -x") << Request::Error << QStringLiteral("Unknown option 'x'.");
    // Short options are read whole, so "-hv" is one unknown name, reported without its dash.
    QTest::newRow("short options do not combine")
        << args("-hv") << Request::Error << QStringLiteral("Unknown option 'hv'.");
    // A Qt option that takes a value is an error when nothing follows it.
    QTest::newRow("Qt option without its value")
        << args("-platform") << Request::Error
        << QStringLiteral("Missing value after '-platform'.");
    QTest::newRow("value for --version") << args("--version=2") << Request::Error
                                         << QStringLiteral("Unexpected value after '--version'.");
    // Any argument that is not an option is refused.
    QTest::newRow("a file") << args("report.txt") << Request::Error
                            << QStringLiteral("Unexpected argument 'report.txt'.");
}

// Every request is read without an application object, as main() does before the window.
void CommandLineTest::requests()
{
    QFETCH(QStringList, arguments);
    QFETCH(Request, request);
    QFETCH(QString, error);

    CommandLine commandLine;
    // The first element stands for argv[0], the program, and is not read as an option.
    QCOMPARE(commandLine.parse(QStringList{QStringLiteral("/usr/bin/veldran")} + arguments),
             request);
    if (request == Request::Error) {
        // errorText puts the given name in front and adds the help hint; for "--bogus" the result
        // is "veldran: Unknown option 'bogus'.\nTry 'veldran --help' for more information.\n".
        QCOMPARE(
            commandLine.errorText(QStringLiteral("veldran")),
            QStringLiteral("veldran: %1\nTry 'veldran --help' for more information.\n").arg(error));
    }
}

void CommandLineTest::versionIsTheShortVersion()
{
    CommandLine commandLine;
    QCOMPARE(commandLine.parse({QStringLiteral("veldran"), QStringLiteral("--version")}),
             Request::Version);
    // The version text is a single line ending in a newline.
    QCOMPARE(commandLine.versionText(), QStringLiteral("Veldran 1.1\n"));
}

void CommandLineTest::helpNamesTheProgramAndItsOptions()
{
    CommandLine commandLine;
    QCOMPARE(commandLine.parse({QStringLiteral("veldran"), QStringLiteral("--help")}),
             Request::Help);

    // The help names the program as it was called, which QCoreApplication knows.
    int argc = 1;
    char name[] = "veldran";
    char *argv[] = {name, nullptr};
    // The application object lives only until the end of this function, so the next test again
    // starts without one.
    const QCoreApplication core(argc, argv);
    const QString help = commandLine.helpText();
    QVERIFY2(help.startsWith(QStringLiteral("Usage: veldran [options]\n")), qPrintable(help));
    QVERIFY2(help.contains(QStringLiteral("-h, --help, -?")), qPrintable(help));
    QVERIFY2(help.contains(QStringLiteral("-v, --version")), qPrintable(help));
    QVERIFY2(help.contains(QStringLiteral("-platform NAME")), qPrintable(help));
    // Qt's own options are accepted but not listed one by one.
    QVERIFY2(!help.contains(QStringLiteral("--platformtheme")), qPrintable(help));
}

void CommandLineTest::qtOptionsWithTheirValues_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArrayList>("forQt");

    // The lists are split on single spaces, so every element comes out non-empty.
    const auto args = [](const char *text) { return QByteArray(text).split(' '); };
    // The dash count is kept: "--platform=offscreen" becomes "--platform" and "offscreen".
    QTest::newRow("--platform=") << args("veldran --platform=offscreen")
                                 << args("veldran --platform offscreen");
    QTest::newRow("-platform=") << args("veldran -platform=xcb") << args("veldran -platform xcb");
    QTest::newRow("every Qt option with a value")
        << args("v -platformpluginpath=p -platformtheme=t -plugin=p -qwindowgeometry=g "
                "-geometry=g -qwindowtitle=t -title=t -qwindowicon=i -icon=i -session=s "
                "-style=s -stylesheet=s -display=:1 -name=n -visual=v -qmljsdebugger=port:3")
        << args("v -platformpluginpath p -platformtheme t -plugin p -qwindowgeometry g "
                "-geometry g -qwindowtitle t -title t -qwindowicon i -icon i -session s "
                "-style s -stylesheet s -display :1 -name n -visual v -qmljsdebugger port:3");
    // Only the first '=' splits: "--title=a=b" gives "--title" and "a=b".
    QTest::newRow("value holding =") << args("v --title=a=b") << args("v --title a=b");
    // The empty value stays as its own empty element, so the expected list is spelled out by hand.
    QTest::newRow("empty value") << args("v -style=") << QByteArrayList{"v", "-style", ""};
    QTest::newRow("already split")
        << args("v -platform xcb -reverse") << args("v -platform xcb -reverse");
    // Options that are not Qt's pass through unchanged, so parse still reports their value as an
    // error.
    QTest::newRow("an option that is not Qt's") << args("v --version=2") << args("v --version=2");
}

void CommandLineTest::qtOptionsWithTheirValues()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArrayList, forQt);

    QCOMPARE(qtArguments(arguments), forQt);
    // What the command line accepts with the value attached, it accepts split.
    CommandLine attached, split;
    QStringList attachedArguments, splitArguments;
    // The bytes are decoded as the local 8-bit encoding, the way argv reaches the program.
    for (const QByteArray &argument : arguments)
        attachedArguments << QString::fromLocal8Bit(argument);
    for (const QByteArray &argument : forQt)
        splitArguments << QString::fromLocal8Bit(argument);
    // Both forms must give the same request; for "--version=2" the lists are identical and both
    // give Error.
    QCOMPARE(split.parse(splitArguments), attached.parse(attachedArguments));
}

// Qt itself takes the split option: the platform named on the command line wins over
// the one of the environment, as Qt documents.
void CommandLineTest::qtReadsTheSplitOptions()
{
    // The environment names offscreen, so a "minimal" platform afterwards can only come from the
    // command line.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // ArgumentVector holds the split list in the argc/argv form that the QGuiApplication
    // constructor takes.
    ArgumentVector arguments(qtArguments({"veldran", "--platform=minimal"}));
    const QGuiApplication app(arguments.argc(), arguments.argv());
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("minimal"));
    QCOMPARE(arguments.argc(), 1); // Qt has taken the option and its value
}

int main(int argc, char *argv[])
{
    // No application object: main() reads its command line before making one.
    CommandLineTest test;
    // argc and argv go to QTest so its own options, such as a test function name, still work.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_commandline.moc"
