#include "app/core/appconfig.h"
#include "app/core/configerror.h"
#include "store/amountwords.h"
#include "store/companyschema.h"
#include "store/connection.h"
#include "store/dberror.h"
#include "store/inputerror.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

int usage()
{
    err() << "usage: sijallan-cli <command> [options]\n"
             "  init [--config-dir DIR] [--admin-user USER] [--admin-socket PATH]\n"
             "       [--admin-password-env VAR] [--company-db NAME] [--operator NAME]\n"
             "       [--private-instance] [--no-demo]\n"
             "  words AMOUNT\n"
             "  schema --company DB [--config-dir DIR] [--admin-user USER] [--admin-socket PATH]\n"
             "       [--admin-password-env VAR]\n";
    err().flush();
    return 2;
}

int words(const QStringList &args)
{
    if (args.size() != 1) {
        err() << "usage: sijallan-cli words AMOUNT\n";
        return 2;
    }
    out() << Amount_In_Words(args.first()) << '\n';
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    try {
        if (command == QLatin1String("words"))
            return words(args);
        return usage();
    } catch (const InputError &e) {
        err() << e.message() << '\n';
        return 1;
    } catch (const DbError &e) {
        err() << e.message() << '\n';
        return 1;
    } catch (const ConfigError &e) {
        err() << e.message() << '\n';
        return 1;
    }
}
