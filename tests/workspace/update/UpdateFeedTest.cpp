#include "workspace/update/UpdateFeed.h"

#include <gtest/gtest.h>

#include <ctime>

namespace ospra {
namespace {

QByteArray feed(const QByteArray& items)
{
    return R"(<?xml version="1.0" encoding="utf-8"?><rss version="2.0" xmlns:atom="http://www.w3.org/2005/Atom">)"
           "<channel><title>Releases 9.9</title><link>https://example.org/</link>" +
           items + "</channel></rss>";
}

QByteArray item(const QByteArray& title, const QByteArray& link)
{
    return "<item><title>" + title + "</title><link>" + link + "</link></item>";
}

TEST(UpdateFeed, theHighestVersionCountsWhereverItStands)
{
    const QByteArray page = "https://example.org/";
    const auto newest = newestRelease(
        feed(item("Ospra 1.2.0", page + "a") + item("Ospra 1.10", page + "b") + item("Ospra 1.9.9", page + "c")));
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->version, "1.10");
    EXPECT_EQ(newest->page, QUrl(QStringLiteral("https://example.org/b")));
}

TEST(UpdateFeed, anItemOfAnyOtherFormIsPassedOver)
{
    const QByteArray good = item("Ospra 0.9", "https://example.org/good");
    for (const QByteArray& other :
         {item("Ospra 2.0-beta", "https://example.org/"), item("Ospra", "https://example.org/"),
          item("Ospra 2..0", "https://example.org/"), item("Ospra 99999999999.0", "https://example.org/"),
          item("", "https://example.org/"), item("Ospra 2.0", ""), item("Ospra 2.0", "http://example.org/"),
          item("Ospra 2.0", "file:///etc/passwd"), item("Ospra 2.0", "javascript:alert(1)"),
          item("Ospra 2.0", "https://user:word@example.org/"), item("Ospra 2.0", "https:///page"),
          QByteArray("<item><title>Ospra 2.0</title></item>"),
          QByteArray("<item><atom:title>Ospra 2.0</atom:title><atom:link>https://example.org/</atom:link></item>"),
          QByteArray("<item><box><title>Ospra 2.0</title><link>https://example.org/</link></box></item>")}) {
        SCOPED_TRACE(other.toStdString());
        const auto newest = newestRelease(feed(other + good));
        ASSERT_TRUE(newest);
        EXPECT_EQ(newest->version, "0.9");
        EXPECT_FALSE(newestRelease(feed(other)));
    }
}

TEST(UpdateFeed, damagedDocumentsAndDocumentTypesAreRefused)
{
    const QByteArray whole = feed(item("Ospra 1.2.0", "https://example.org/"));
    ASSERT_TRUE(newestRelease(whole));
    for (qsizetype length = 0; length < whole.size(); length += 3)
        EXPECT_FALSE(newestRelease(whole.first(length))) << length;
    const QByteArray bomb = "<!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>";
    EXPECT_FALSE(newestRelease(bomb + "<rss><channel>" + item("&b; 1.0", "https://example.org/") + "</channel></rss>"));
    EXPECT_FALSE(newestRelease("<!DOCTYPE rss><rss>" + item("Ospra 1.0", "https://example.org/") + "</rss>"));
    EXPECT_FALSE(newestRelease("{\"version\": \"1.0\"}"));
    EXPECT_FALSE(newestRelease(QByteArray("<a>").repeated(100'000)));
}

TEST(UpdateFeed, aTagWithoutEndIsRefusedAtOnce)
{
    const QByteArray good = item("Ospra 2.0", "https://example.org/");
    QByteArray attributes;
    for (int i = 0; i < 100'000; ++i) // which the reader would compare with each other
        attributes += " a" + QByteArray::number(i) + "='>'";
    const QByteArray longText(100'000, 'x');
    const std::clock_t begin = std::clock();
    EXPECT_FALSE(newestRelease(feed("<item" + attributes + "/>" + good)));
    EXPECT_FALSE(newestRelease(feed("<!-- ' --><a/><item" + attributes + "/>" + good)));
    EXPECT_FALSE(newestRelease(feed("<item" + attributes)));
    EXPECT_LT(std::clock() - begin, 2 * CLOCKS_PER_SEC) << "of the processor, which took 14 s";
    for (const QByteArray& text : {"<!--" + longText + "-->", "<![CDATA[" + longText + "]]>", longText,
                                   "<?x " + longText + "?>", QByteArray("a='").repeated(9'999)}) {
        EXPECT_TRUE(newestRelease(feed("<description>" + text + "</description>" + good)));
    }
}

TEST(UpdateFeed, versionsAreComparedAsNumbers)
{
    struct Row {
        const char* version;
        const char* than;
        bool isNewer;
    };
    for (const auto& [version, than, expected] :
         {Row{"1.10", "1.9", true}, Row{"1.9", "1.10", false}, Row{"1.2.1", "1.2", true}, Row{"1.2.0", "1.2", false},
          Row{"1.2", "1.2.0", false}, Row{"2", "1.99.99", true}, Row{"0.1.0", "0.1.0", false}, Row{"0.1", "0", true},
          Row{"01.2", "1.1", true}, Row{"", "1", false}, Row{"1", "", false}, Row{"1a", "0", false}})
        EXPECT_EQ(isNewer(QLatin1String(version), QLatin1String(than)), expected) << version << " " << than;
}

TEST(UpdateFeed, onlyHttpsOrThisMachineIsTrusted)
{
    for (const char* address :
         {"https://example.org/feed.xml", "http://127.0.0.1:8080/feed", "http://localhost/feed", "http://[::1]/feed"})
        EXPECT_TRUE(isTrustedFeed(QUrl(QLatin1String(address)))) << address;
    for (const char* address : {"", "feed.xml", "http://example.org/feed", "http://127.0.0.1.example.org/",
                                "file:///feed.xml", "ftp://127.0.0.1/", "https:///feed"})
        EXPECT_FALSE(isTrustedFeed(QUrl(QLatin1String(address)))) << address;
}

TEST(UpdateFeed, redirectsNeverLeaveHttpsNorThePlace)
{
    struct Row {
        const char* from;
        const char* to;
        bool isAllowed;
    };
    for (const auto& [from, to, expected] :
         {Row{"https://a.org/x", "https://a.org/y", true}, Row{"https://a.org/x", "https://b.org/y", true},
          Row{"https://a.org/x", "http://a.org/y", false}, Row{"http://localhost/x", "http://localhost:80/y", true},
          Row{"http://localhost/x", "http://localhost:81/y", false},
          Row{"http://localhost/x", "http://127.0.0.1/y", false}, Row{"http://localhost/x", "https://a.org/y", true},
          Row{"https://a.org/x", "file:///etc/passwd", false}, Row{"https://a.org/x", "", false}})
        EXPECT_EQ(mayRedirect(QUrl(QLatin1String(from)), QUrl(QLatin1String(to))), expected) << from << " " << to;
}

} // namespace
} // namespace ospra
