#include "../trade/tradefixture.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::test;

// The connection to the server lost between two saves (the server restarted, the network
// dropped): the next action opens a new one and goes through. Lost in the middle of a save:
// the person is told, naming the server; nothing of the save stays; the one after it works.
TEST(ServerConnection, ALostConnectionIsSaidKeepsNothingAndTheNextSaveWorks)
{
    QV_SERVER_BOOK_ONLY("the connection to the server");
    TradeStore t;
    Database &db = *t.s.db;
    Database admin = t.s.openAgain();
    const auto cut = [&] {
        admin.exec("SELECT pg_terminate_backend(?)", {db.scalar("SELECT pg_backend_pid()")});
    };

    ASSERT_FALSE(t.saved(DocKind::Sales, t.document(DocKind::Sales)).number.isEmpty());
    cut();
    ASSERT_FALSE(t.saved(DocKind::Sales, t.document(DocKind::Sales)).number.isEmpty());
    cut();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM UXS").toInt(), 2) << "a read opens a new connection too";

    // The server goes away while the save's movement rows are being written.
    admin.exec("CREATE FUNCTION qv_cut() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
               "PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$");
    admin.exec("CREATE TRIGGER cut BEFORE INSERT ON SList FOR EACH ROW EXECUTE FUNCTION qv_cut()");
    const QString before = t.book();
    try {
        (void)saveTradeDocument(db, t.s.session, DocKind::Sales, t.document(DocKind::Sales));
        ADD_FAILURE() << "saved while the connection was lost";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains("连接已中断") && e.message().contains(db.path())) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("没有保存"));
    }
    EXPECT_EQ(db.transactionDepth(), 0);
    admin.exec("DROP TRIGGER cut ON SList");
    admin.exec("DROP FUNCTION qv_cut()");
    EXPECT_EQ(t.book(), before);
    ASSERT_FALSE(t.saved(DocKind::Sales, t.document(DocKind::Sales)).number.isEmpty());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM UXS").toInt(), 3);
}
