#pragma once

// Another program saving on the same server book: the test program started again as a client
// (`--client MODE ADDRESS ...`), with its own connection. It says what it does one line at a
// time on its standard output and takes "go" and "stop" on its standard input:
//   ready BACKEND-PID          connected, waiting for "go"
//   saved NUMBER QUANTITY      a sale committed
//   posted NUMBER              a pre-saved document posted
//   refused NUMBER|QUANTITY MESSAGE   the program's refusal (line breaks shown as " / ")
//   done
//
// Modes (every sale is a sales issue of the book's first partner, from 商品仓库, on 2024-03-15):
//   sell ADDRESS GOODS COUNT   COUNT one-line sales of 3, 2, 1, 3, 2, 1 … units, or until "stop"
//   post ADDRESS NUMBER...     posts each pre-saved sales issue by saving it again
//   bigsave ADDRESS LINES      LINES-line sales of 1 unit each of the first goods, until "stop"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace qv::test {

// The client side: runs a mode and returns the process's exit status.
int runSaleClient(const QStringList &arguments);

// The test side: one client process and the lines it has said so far.
class SaleClient {
public:
    explicit SaleClient(const QStringList &arguments);
    ~SaleClient();

    // Waits for the client's next line (empty when it ended or said nothing for two minutes:
    // a client that hangs fails the test instead of holding the run).
    QString nextLine();
    // Waits for "ready PID" and returns the PID of the client's server connection.
    int waitReady();
    void say(const QByteArray &line);
    // Every line until "done"; false when the client ended without it.
    bool readToDone(QStringList &lines);
    qint64 pid() const { return process_->processId(); }
    void kill();
    QString errors() const;

private:
    std::unique_ptr<QProcess> process_;
    QByteArray pending_;
};

} // namespace qv::test
