/*
 * Fills an empty store with a synthetic trading history that depends only on the seed and the
 * requested size. A seeded generator first adds warehouses, accounts, handlers and categories,
 * then plans goods and partners in memory. Day by day it then writes trade documents with their
 * lines, stock movements, money flows, later settlements, receipts, payments and stock documents.
 * Stock per warehouse and goods, costs, price history and partner balances are tracked in memory
 * while it runs. Goods, partners, opening baselines and stock rows are written last, so they carry
 * the final values; a file store is bulk-loaded with its indexes dropped and rebuilt at the end.
 */
#include "synthstore.h"

#include "db/database.h"
#include "documents/dockinds.h"
#include "stock/stockkinds.h"
#include "common/money.h"
#include "text/numtochar.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace qv {

// The last generated day; run counts every day index back from it, so with 90 days day 0 lies 89
// days earlier and day 89 is this one.
QDate synthLastDay() { return QDate(2024, 3, 15); }

namespace {

// xoshiro128** seeded through splitmix64: the same stream with every compiler and library,
// which the standard distributions do not promise.
class Rng {
public:
    // Each of the four state words takes the high 32 bits of one splitmix64 step, so nearby seeds
    // still start from well-mixed states.
    explicit Rng(quint32 seed)
    {
        quint64 x = seed;
        for (quint32 &s : s_) {
            // The increment is added before mixing, so each state word comes from a different
            // point of the splitmix sequence.
            quint64 z = (x += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            s = quint32((z ^ (z >> 31)) >> 32);
        }
    }
    // The output is taken from s_[1] before the state advances; the xors and the rotate that
    // follow move all four words on to the next state.
    quint32 next()
    {
        const quint32 result = rotl(s_[1] * 5, 7) * 9;
        const quint32 t = s_[1] << 9;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 11);
        return result;
    }
    // Maps the 32-bit draw to [0, n) by a multiply and a high shift instead of a modulo: a draw of
    // 2^31 with n = 10 gives (2^31 × 10) >> 32 = 5. Any n of zero or less gives 0.
    int below(int n) { return n <= 0 ? 0 : int((quint64(next()) * quint64(n)) >> 32); }
    // Both ends are included: between(1, 3) is 1 + below(3), so 1, 2 or 3.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // Divides by 2^32, so the result lies in [0, 1) and never reaches 1.
    double unit() { return next() / 4294967296.0; }
    // True with probability p: chance(0) never holds, and chance(p) with p of 1 or more always
    // holds.
    bool chance(double p) { return unit() < p; }
    // An index into n items where the first ones come up far more often: regular customers,
    // goods that sell every day.
    int skewed(int n, double power = 2.0) { return std::min(n - 1, int(n * std::pow(unit(), power))); }
    // A uniform pick over the whole vector, drawn through below.
    template <typename T> const T &pick(const std::vector<T> &v) { return v[size_t(below(int(v.size())))]; }

private:
    // Called here only with k = 7 and k = 11, so both shift counts stay within 1 to 31.
    static quint32 rotl(quint32 x, int k) { return (x << k) | (x >> (32 - k)); }
    // The whole generator state; the constructor fills all four words.
    quint32 s_[4];
};

// A piece of a Chinese name with its reading, syllables separated by blanks. The search code
// is made from these readings, so that generated names carry plausible codes of their own.
struct Word {
    // The UTF-8 text that goes into names.
    const char *text;
    // The reading, one syllable per blank-separated piece; initials turns it into the search code.
    const char *py;
};

// Keeps the first letter of each syllable, upper-cased, so "kuang quan shui" gives "KQS". Runs of
// blanks just keep atStart set, so they add nothing.
QString initials(const char *py)
{
    QString out;
    bool atStart = true;
    for (const char *p = py; *p; ++p) {
        if (*p == ' ') {
            atStart = true;
        } else if (atStart) {
            out += QChar(QLatin1Char(*p)).toUpper();
            atStart = false;
        }
    }
    return out;
}

// One goods category: its name goes into SType and into each goods row's theType, and its lists
// feed the goods planned in it.
struct Category {
    Word name;
    // The units a goods of this category may be sold in; planGoods picks one per goods.
    std::vector<const char *> units;
    // Specification texts; planGoods picks one as the goods' stand.
    std::vector<const char *> listDefs;
    // The closing noun of every goods name in the category.
    std::vector<Word> nouns;
    // Set only for the fresh produce category; goods sold in 千克 are treated as weighed as well.
    bool weighed; // sold by weight: quantities with decimals
};

// Built once on first use; GoodsRow::category indexes this list, and masterData inserts the
// categories into SType in this order.
const std::vector<Category> &categories()
{
    static const std::vector<Category> list{
        {{"饮料", "yin liao"}, {"瓶", "箱", "罐"}, {"500ml", "550ml", "1.5L", "330ml", "24瓶/箱", "12罐/箱"},
         {{"矿泉水", "kuang quan shui"}, {"纯净水", "chun jing shui"}, {"绿茶", "lv cha"}, {"红茶", "hong cha"},
          {"果汁", "guo zhi"}, {"可乐", "ke le"}, {"苏打水", "su da shui"}, {"酸梅汤", "suan mei tang"},
          {"豆奶", "dou nai"}, {"咖啡", "ka fei"}, {"橙汁", "cheng zhi"}, {"凉茶", "liang cha"}}, false},
        {{"零食", "ling shi"}, {"袋", "包", "盒"}, {"70g", "120g", "250g", "500g", "家庭装", "分享装"},
         {{"薯片", "shu pian"}, {"饼干", "bing gan"}, {"瓜子", "gua zi"}, {"花生", "hua sheng"},
          {"牛肉干", "niu rou gan"}, {"巧克力", "qiao ke li"}, {"果冻", "guo dong"}, {"糖果", "tang guo"},
          {"蛋糕", "dan gao"}, {"海苔", "hai tai"}, {"锅巴", "guo ba"}, {"话梅", "hua mei"}}, false},
        {{"粮油", "liang you"}, {"袋", "桶", "包"}, {"5kg", "10kg", "2.5kg", "5L", "1.8L", "900ml"},
         {{"大米", "da mi"}, {"面粉", "mian fen"}, {"花生油", "hua sheng you"}, {"菜籽油", "cai zi you"},
          {"挂面", "gua mian"}, {"小米", "xiao mi"}, {"绿豆", "lv dou"}, {"糯米", "nuo mi"},
          {"玉米油", "yu mi you"}, {"香米", "xiang mi"}}, false},
        {{"调味品", "tiao wei pin"}, {"瓶", "袋", "包"}, {"500ml", "800ml", "400g", "1kg", "250g"},
         {{"酱油", "jiang you"}, {"米醋", "mi cu"}, {"食盐", "shi yan"}, {"白糖", "bai tang"},
          {"味精", "wei jing"}, {"鸡精", "ji jing"}, {"蚝油", "hao you"}, {"辣椒酱", "la jiao jiang"},
          {"料酒", "liao jiu"}, {"花椒", "hua jiao"}}, false},
        {{"日化", "ri hua"}, {"瓶", "支", "块", "袋"}, {"400ml", "750ml", "120g", "2kg", "三支装"},
         {{"洗发水", "xi fa shui"}, {"沐浴露", "mu yu lu"}, {"牙膏", "ya gao"}, {"牙刷", "ya shua"},
          {"洗衣粉", "xi yi fen"}, {"洗洁精", "xi jie jing"}, {"香皂", "xiang zao"}, {"洗衣液", "xi yi ye"},
          {"护手霜", "hu shou shuang"}, {"毛巾", "mao jin"}}, false},
        {{"纸品", "zhi pin"}, {"提", "包", "箱"}, {"10卷/提", "3包/提", "80抽", "120抽"},
         {{"抽纸", "chou zhi"}, {"卷纸", "juan zhi"}, {"湿巾", "shi jin"}, {"餐巾纸", "can jin zhi"},
          {"手帕纸", "shou pa zhi"}}, false},
        {{"酒类", "jiu lei"}, {"瓶", "箱"}, {"500ml", "750ml", "6瓶/箱", "12瓶/箱"},
         {{"白酒", "bai jiu"}, {"啤酒", "pi jiu"}, {"红酒", "hong jiu"}, {"黄酒", "huang jiu"}, {"米酒", "mi jiu"}},
         false},
        {{"乳品", "ru pin"}, {"盒", "箱", "罐"}, {"250ml", "1L", "12盒/箱", "900g"},
         {{"牛奶", "niu nai"}, {"酸奶", "suan nai"}, {"奶粉", "nai fen"}, {"奶酪", "nai lao"}}, false},
        {{"文具", "wen ju"}, {"支", "本", "个", "盒"}, {"0.5mm", "A4", "A5", "12支/盒", "大号"},
         {{"铅笔", "qian bi"}, {"钢笔", "gang bi"}, {"笔记本", "bi ji ben"}, {"橡皮", "xiang pi"},
          {"文件夹", "wen jian jia"}, {"胶水", "jiao shui"}, {"订书机", "ding shu ji"}, {"计算器", "ji suan qi"}},
         false},
        {{"五金", "wu jin"}, {"个", "把", "套", "盒"}, {"M6", "M8", "10寸", "12寸", "5m", "100只/盒"},
         {{"螺丝", "luo si"}, {"扳手", "ban shou"}, {"钳子", "qian zi"}, {"锤子", "chui zi"}, {"电钻", "dian zuan"},
          {"合页", "he ye"}, {"门锁", "men suo"}, {"卷尺", "juan chi"}}, false},
        {{"电器", "dian qi"}, {"台", "个"}, {"220V", "1.5L", "3L", "1200W", "五孔"},
         {{"电饭煲", "dian fan bao"}, {"电水壶", "dian shui hu"}, {"吹风机", "chui feng ji"},
          {"电风扇", "dian feng shan"}, {"插座", "cha zuo"}, {"灯泡", "deng pao"}, {"台灯", "tai deng"}}, false},
        {{"厨具", "chu ju"}, {"个", "把", "套", "只"}, {"32cm", "28cm", "500ml", "10双装"},
         {{"炒锅", "chao guo"}, {"菜刀", "cai dao"}, {"砧板", "zhen ban"}, {"汤锅", "tang guo"}, {"饭盒", "fan he"},
          {"保温杯", "bao wen bei"}, {"筷子", "kuai zi"}}, false},
        {{"服装", "fu zhuang"}, {"件", "双", "条", "顶"}, {"S", "M", "L", "XL", "均码"},
         {{"外套", "wai tao"}, {"袜子", "wa zi"}, {"手套", "shou tao"}, {"围巾", "wei jin"}, {"帽子", "mao zi"},
          {"裤子", "ku zi"}, {"衬衫", "chen shan"}}, false},
        {{"生鲜", "sheng xian"}, {"千克"}, {"散装", "精品", "一级"},
         {{"鸡蛋", "ji dan"}, {"猪肉", "zhu rou"}, {"牛肉", "niu rou"}, {"鸡腿", "ji tui"}, {"苹果", "ping guo"},
          {"香蕉", "xiang jiao"}, {"土豆", "tu dou"}, {"西红柿", "xi hong shi"}, {"白菜", "bai cai"}}, true},
        {{"冷冻食品", "leng dong shi pin"}, {"袋", "盒"}, {"500g", "1kg", "30只装"},
         {{"水饺", "shui jiao"}, {"汤圆", "tang yuan"}, {"包子", "bao zi"}, {"馄饨", "hun tun"}, {"鱼丸", "yu wan"}},
         false},
        {{"母婴", "mu ying"}, {"包", "个", "罐"}, {"S码", "M码", "L码", "240ml", "400g"},
         {{"纸尿裤", "zhi niao ku"}, {"奶瓶", "nai ping"}, {"米粉", "mi fen"}, {"爽身粉", "shuang shen fen"}},
         false},
        {{"宠物用品", "chong wu yong pin"}, {"袋", "包"}, {"1.5kg", "10kg", "5L"},
         {{"猫粮", "mao liang"}, {"狗粮", "gou liang"}, {"猫砂", "mao sha"}}, false},
        {{"茶叶", "cha ye"}, {"盒", "罐", "千克"}, {"250g", "500g", "礼盒装"},
         {{"龙井", "long jing"}, {"铁观音", "tie guan yin"}, {"普洱", "pu er"}, {"毛峰", "mao feng"},
          {"花茶", "hua cha"}}, false},
        {{"方便食品", "fang bian shi pin"}, {"袋", "桶", "箱", "根"}, {"5连包", "12桶/箱", "40g"},
         {{"方便面", "fang bian mian"}, {"火腿肠", "huo tui chang"}, {"罐头", "guan tou"},
          {"自热火锅", "zi re huo guo"}, {"粉丝", "fen si"}}, false},
        {{"清洁用品", "qing jie yong pin"}, {"把", "卷", "瓶", "块"}, {"大号", "中号", "50只/卷", "1L"},
         {{"拖把", "tuo ba"}, {"扫帚", "sao zhou"}, {"垃圾袋", "la ji dai"}, {"消毒液", "xiao du ye"},
          {"抹布", "mo bu"}}, false},
    };
    return list;
}

// Two of these start every goods name and every company name, and a third is appended once a name
// has clashed more than twenty times.
const std::vector<Word> &brandChars()
{
    static const std::vector<Word> list{
        {"华", "hua"}, {"康", "kang"}, {"美", "mei"}, {"佳", "jia"}, {"乐", "le"}, {"金", "jin"}, {"福", "fu"},
        {"鑫", "xin"}, {"隆", "long"}, {"顺", "shun"}, {"达", "da"}, {"宏", "hong"}, {"源", "yuan"}, {"丰", "feng"},
        {"盛", "sheng"}, {"泰", "tai"}, {"安", "an"}, {"新", "xin"}, {"恒", "heng"}, {"瑞", "rui"}, {"祥", "xiang"},
        {"和", "he"}, {"天", "tian"}, {"海", "hai"}, {"光", "guang"}, {"明", "ming"}, {"星", "xing"}, {"龙", "long"},
        {"凤", "feng"}, {"雅", "ya"}, {"清", "qing"}, {"益", "yi"}, {"好", "hao"}, {"欣", "xin"}, {"悦", "yue"},
        {"嘉", "jia"}, {"百", "bai"}, {"万", "wan"}, {"永", "yong"}, {"通", "tong"}, {"大", "da"}, {"中", "zhong"},
        {"正", "zheng"}, {"信", "xin"}, {"德", "de"}, {"荣", "rong"}, {"兴", "xing"}, {"旺", "wang"}, {"宝", "bao"},
        {"利", "li"}, {"富", "fu"}, {"春", "chun"}, {"晨", "chen"}, {"阳", "yang"}, {"山", "shan"}, {"江", "jiang"},
        {"云", "yun"}, {"乡", "xiang"}, {"田", "tian"}, {"园", "yuan"},
    };
    return list;
}

// Added to about half of the goods names, between the brand and the noun.
const std::vector<Word> &variants()
{
    static const std::vector<Word> list{{"精选", "jing xuan"}, {"特级", "te ji"}, {"经典", "jing dian"},
                                        {"原味", "yuan wei"}, {"无糖", "wu tang"}, {"清香", "qing xiang"},
                                        {"低脂", "di zhi"}, {"优质", "you zhi"}, {"家用", "jia yong"}};
    return list;
}

// Starts company names and gives the city of every partner address.
const std::vector<Word> &cities()
{
    static const std::vector<Word> list{
        {"北京", "bei jing"}, {"上海", "shang hai"}, {"广州", "guang zhou"}, {"深圳", "shen zhen"},
        {"杭州", "hang zhou"}, {"南京", "nan jing"}, {"武汉", "wu han"}, {"成都", "cheng du"}, {"西安", "xi an"},
        {"长沙", "chang sha"}, {"郑州", "zheng zhou"}, {"济南", "ji nan"}, {"青岛", "qing dao"}, {"苏州", "su zhou"},
        {"宁波", "ning bo"}, {"厦门", "xia men"}, {"福州", "fu zhou"}, {"合肥", "he fei"}, {"昆明", "kun ming"},
        {"沈阳", "shen yang"}};
    return list;
}

// The trade word of a company name, after the two brand characters.
const std::vector<Word> &trades()
{
    static const std::vector<Word> list{{"商贸", "shang mao"}, {"食品", "shi pin"}, {"贸易", "mao yi"},
                                        {"百货", "bai huo"}, {"日用品", "ri yong pin"}, {"批发", "pi fa"},
                                        {"实业", "shi ye"}, {"超市", "chao shi"}, {"便利店", "bian li dian"}};
    return list;
}

const std::vector<Word> &companySuffixes()
{
    static const std::vector<Word> list{{"有限公司", "you xian gong si"}, {"商行", "shang hang"},
                                        {"经营部", "jing ying bu"}, {"", ""}};
    return list;
}

// Used for person-named customers and for every partner's contact.
const std::vector<Word> &surnames()
{
    static const std::vector<Word> list{
        {"张", "zhang"}, {"王", "wang"}, {"李", "li"}, {"刘", "liu"}, {"陈", "chen"}, {"杨", "yang"}, {"赵", "zhao"},
        {"黄", "huang"}, {"周", "zhou"}, {"吴", "wu"}, {"徐", "xu"}, {"孙", "sun"}, {"胡", "hu"}, {"朱", "zhu"},
        {"高", "gao"}, {"林", "lin"}, {"何", "he"}, {"郭", "guo"}, {"马", "ma"}, {"罗", "luo"}};
    return list;
}

// One or two of these follow the surname in a person's name.
const std::vector<Word> &givenChars()
{
    static const std::vector<Word> list{
        {"伟", "wei"}, {"芳", "fang"}, {"娜", "na"}, {"敏", "min"}, {"静", "jing"}, {"丽", "li"}, {"强", "qiang"},
        {"磊", "lei"}, {"军", "jun"}, {"洋", "yang"}, {"勇", "yong"}, {"艳", "yan"}, {"杰", "jie"}, {"涛", "tao"},
        {"明", "ming"}, {"超", "chao"}, {"秀", "xiu"}, {"霞", "xia"}, {"平", "ping"}, {"刚", "gang"}, {"红", "hong"},
        {"玲", "ling"}, {"华", "hua"}, {"建", "jian"}, {"国", "guo"}, {"文", "wen"}, {"辉", "hui"}, {"鹏", "peng"},
        {"婷", "ting"}, {"斌", "bin"}};
    return list;
}

// A name put together from words, with its search code.
struct Named {
    QString text;
    QString py;
    void add(const Word &w)
    {
        text += QString::fromUtf8(w.text);
        py += initials(w.py);
    }
};

// The day code of document and goods numbers: two-digit year, month and day.
QString yymmdd(const QDate &d) { return d.toString(QStringLiteral("yyMMdd")); }

// Zero-padded to four digits, so 7 gives "0007"; numbers above 9999 grow longer instead of being
// cut.
QString sequence(int n) { return QString::number(n).rightJustified(4, u'0'); }

// The four trade documents, in the order of DocKind.
enum Kind { Purchase, PurchaseReturn, Sales, SalesReturn };


QString utf8(const char *s) { return QString::fromUtf8(s); }

// One prepared statement of the generator, run many times with new values.
class Stmt {
public:
    Stmt(Database &db, const QString &sql) : db_(db), q_(&db.cached(sql)) {}
    // Binds the values in order to the statement's placeholders and runs it through the database.
    void operator()(const QVariantList &values) { db_.run(*q_, values); }

private:
    Database &db_;
    QSqlQuery *q_;
};

// A goods row as planned; it is written to SShop only at the end, so cb and supplier hold what the
// last purchase left.
struct GoodsRow {
    // Index into categories().
    int category = 0;
    // Day index from which the goods can be traded; goodsByDay_ turns these days into counts.
    int createdDay = 0;
    QString num, name, py, stand, unit, remark, supplier;
    // jh is the base of purchase prices and the starting cb; xs is the base of sales prices; cb is
    // updated by every purchase and every costed goods-in.
    Money jh, xs, cb;
    // Either 10 or 0, written as theKCMin.
    int minStock = 0;
    // Weighed goods get quantities in steps of a hundredth of a unit, the others whole units.
    bool weighed = false;
    // writeMasterRows disables the retired goods at even indexes and marks the others deleted.
    bool retired = false; // deleted or disabled: never traded
};

struct PartnerRow {
    QString name, py, type, contact, phone, address, remark;
    // Running balances, raised by the open part of each live document and lowered by each live
    // receipt or payment; written as theYS and theYF.
    Money ys, yf;
};

// Live purchase lines of one warehouse and goods, as the cost methods read them.
struct PriceHistory {
    // These are read only while count is above zero; with no live purchase costFor falls back to
    // the price it is given.
    Money first, last, highest, lowest;
    int count = 0;
};

// One document line in Money units, where one unit is 10000 raw.
struct Line {
    int goods = 0;
    Money price, qty, sum, cost;
    // Percent of the price charged; 100 means no discount.
    int discount = 100;
};

// A later settlement of a document, queued in due_ under the day it falls on.
struct Settlement {
    Kind kind;
    QString num, account, person;
    Money amount;
};

// Generates the whole store in one run(); the per-pair vectors, the day counters and the queued
// settlements exist only for that run.
class Generator {
public:
    // Receipts and payments use their own stream, seeded from the same seed mixed with a constant,
    // so their draws never shift those that shape the documents.
    Generator(Database &db, const StoreSize &size, quint32 seed) : db_(db), size_(size), rng_(seed), moneyRng_(seed ^ 0x4D6F6E65u) {}
    StoreCounts run();

private:
    // Flat index of a warehouse and goods pair: with 200 goods, pair(1, 5) is 205, and p / n and p
    // % n recover the warehouse and the goods.
    int pair(int w, int g) const { return w * int(goods_.size()) + g; }
    void masterData();
    void planGoods();
    void planPartners();
    void prepareStatements();
    void settleDue(int day);
    bool document(Kind kind, int day, bool till);
    bool stockDocument(DocKind kind, int day);
    int lineCount(Kind kind);
    int pickGoods(int day);
    int pickStocked(int w, int day);
    void setStock(int p, Money value);
    Money costFor(int p, const Line &line, Money heldBefore, const Money &priceArg);
    void settle(int day, const Settlement &s);
    void writeMasterRows();
    void moneyDocuments(int day, int documentsToday);

    Database &db_;
    StoreSize size_;
    Rng rng_;
    // costMethod_ is the first SDept row's theCB and selects the branch in costFor; user_ is the
    // first SUser name, written as the entering user of every row.
    QString costMethod_, user_;
    // Both indexed by day: ISO dates for the rows, six-digit codes for the numbers.
    std::vector<QString> dates_, dateCodes_;
    std::vector<GoodsRow> goods_;
    // Goods are sorted by creation day, so the goods with index below this count are the ones that
    // exist on that day.
    std::vector<int> goodsByDay_; // goods created up to and including each day
    std::vector<PartnerRow> partners_;
    std::vector<int> suppliers_, customers_;
    // Partner 0, which planPartners makes the walk-in customer.
    int walkIn_ = 0;
    std::vector<QString> warehouses_, accounts_, handlers_;

    // Quantity held and current cost of each pair, indexed by pair().
    std::vector<Money> stock_, pairCost_;
    // Set to 1 once a pair has moved; exactly these pairs get a UKC row.
    std::vector<char> moved_;
    // Gives the UKC insert order, and so the stock row numbers.
    std::vector<int> stockOrder_; // pairs in the order their stock row was created
    std::vector<PriceHistory> history_;
    // Position of the pair's goods in its warehouse's inStock_ list, or -1 while it is not listed.
    std::vector<int> stockPos_;
    std::vector<std::vector<int>> inStock_; // per warehouse, goods with stock above zero
    std::vector<std::vector<int>> daySeq_;  // per kind and day, documents numbered so far
    // Settlements queued per day, written by settleDue when that day starts.
    std::vector<std::vector<Settlement>> due_;
    // What is left of the requested lines and ordinary documents; lineCount steers document length
    // with them.
    qint64 linesLeft_ = 0, docsLeft_ = 0;
    // Requested lines per document, at least 1.
    double nominalLines_ = 1;

    // Trade statements indexed by Kind; move_ and flow_ write the stock movements and the money
    // flows of every kind.
    std::unique_ptr<Stmt> header_[4], line_[4], settleRow_[4], move_, flow_;
    // Receipts and payments draw from a stream of their own: the documents stay as they were.
    Rng moneyRng_;
    // Index 0 writes receipts, index 1 payments.
    std::unique_ptr<Stmt> moneyRow_[2];
    // Stock statements indexed by kind counted from Transfer; the line statements also by grid.
    std::unique_ptr<Stmt> stockHeader_[4], stockLine_[4][2]; // transfer, loss, surplus, assembly
    StoreCounts counts_;
};

// Adds the warehouses, accounts, handlers and categories that the documents pick from, keeping any
// rows the new database already holds at the front of each list.
void Generator::masterData()
{
    // Existing rows of a new database (the default warehouse, account, handlers) stay first.
    const auto names = [this](const QString &table) {
        std::vector<QString> out;
        QSqlQuery q = db_.exec(QStringLiteral("SELECT theName FROM %1 ORDER BY ID").arg(table));
        while (q.next())
            out.push_back(q.value(0).toString());
        return out;
    };
    // Inserts the row and appends its name to the list, so the list matches the table's order.
    const auto addNamed = [this](const QString &table, std::vector<QString> &list, const QString &name) {
        db_.exec(QStringLiteral("INSERT INTO %1 (theName, Remark, theState) VALUES (?, '', '启用')").arg(table), {name});
        list.push_back(name);
    };
    warehouses_ = names(QStringLiteral("SWare"));
    const char *const wareNames[] = {"一号仓库", "二号仓库", "门市仓库", "东区仓库", "西区仓库",
                                     "南区仓库", "北区仓库", "配送中心", "临时仓库"};
    // Adds warehouses until the requested count is reached: the first nine take the listed names,
    // later ones a numbered name from i + 1.
    for (int i = 0; int(warehouses_.size()) < size_.warehouses; ++i)
        addNamed(QStringLiteral("SWare"), warehouses_,
                 i < int(std::size(wareNames)) ? utf8(wareNames[i]) : QStringLiteral("%1号分仓").arg(i + 1));
    // Trims the list when the database already held more warehouses than requested, so documents
    // use only the first ones; at least one stays.
    warehouses_.resize(size_t(std::max(1, size_.warehouses)));
    accounts_ = names(QStringLiteral("SAccount"));
    // These accounts are added whatever the database already holds.
    for (const char *a : {"银行存款", "微信", "支付宝"})
        addNamed(QStringLiteral("SAccount"), accounts_, utf8(a));
    handlers_ = names(QStringLiteral("SStaff"));
    for (const char *h : {"李红", "王刚"})
        addNamed(QStringLiteral("SStaff"), handlers_, utf8(h));
    const auto &cats = categories();
    // Every seventh category, counting from index 3, gets a theZK of 95; the rest get 100.
    for (size_t i = 0; i < cats.size(); ++i)
        db_.exec(QStringLiteral("INSERT INTO SType (theName, Remark, theState, theZK) VALUES (?, '', '启用', ?)"),
                 {utf8(cats[i].name.text), i % 7 == 3 ? 95 : 100});
}

// Plans every goods row in memory: creation day, number, a unique name with its code, unit, stand,
// prices and flags.
void Generator::planGoods()
{
    const int n = size_.goods;
    std::vector<int> created(static_cast<size_t>(n));
    for (int &d : created)
        d = rng_.chance(0.4) ? 0 : rng_.below(size_.days);
    // Sorting makes index order follow creation, which goodsByDay_ and the per-day number sequence
    // both depend on.
    std::sort(created.begin(), created.end());
    goodsByDay_.assign(size_t(size_.days), 0);
    // One pass with a shared cursor: goodsByDay_[d] counts the goods created on or before day d.
    for (int d = 0, i = 0; d < size_.days; ++d) {
        while (i < n && created[size_t(i)] <= d)
            ++i;
        goodsByDay_[size_t(d)] = i;
    }
    const auto &cats = categories();
    QSet<QString> taken;
    goods_.resize(size_t(n));
    int seqDay = -1, seq = 0;
    for (int i = 0; i < n; ++i) {
        GoodsRow &g = goods_[size_t(i)];
        g.createdDay = created[size_t(i)];
        // The sequence restarts at 1 with each new creation day, so numbers are the day code plus
        // 0001, 0002 and so on.
        seq = g.createdDay == seqDay ? seq + 1 : 1;
        seqDay = g.createdDay;
        g.num = dateCodes_[size_t(g.createdDay)] + sequence(seq);
        g.category = rng_.below(int(cats.size()));
        const Category &c = cats[size_t(g.category)];
        // Draws names until one is new; after twenty clashes an extra brand character goes on the
        // end to widen the choice.
        for (int attempt = 0;; ++attempt) {
            Named name;
            name.add(rng_.pick(brandChars()));
            name.add(rng_.pick(brandChars()));
            if (rng_.chance(0.5))
                name.add(rng_.pick(variants()));
            name.add(rng_.pick(c.nouns));
            if (attempt > 20)
                name.add(rng_.pick(brandChars()));
            if (!taken.contains(name.text)) {
                taken.insert(name.text);
                g.name = name.text;
                g.py = name.py;
                break;
            }
        }
        g.unit = utf8(rng_.pick(c.units));
        g.stand = utf8(rng_.pick(c.listDefs));
        g.weighed = c.weighed || g.unit == QStringLiteral("千克");
        // Prices from a few jiao to several hundred yuan, most of them small.
        const double jh = 0.5 * std::pow(1600.0, rng_.unit() * rng_.unit());
        // Rounded to a tenth: 3.14 gives llround(31.4) × 1000 = 31000 raw, which is 3.1.
        g.jh = Money::fromRaw(std::max<qint64>(100, std::llround(jh * 10) * 1000));
        // The sales price is 12% to 57% above jh, rounded to a tenth: 31000 raw at factor 1.3 is
        // 40300, rounded to 40000, which is 4.0.
        g.xs = Money::fromRaw(std::llround(g.jh.raw() * (1.12 + 0.45 * rng_.unit()) / 1000.0) * 1000);
        // Cost starts at the base purchase price and is replaced by each purchase.
        g.cb = g.jh;
        g.minStock = rng_.chance(0.3) ? 10 : 0;
        g.remark = rng_.chance(0.05) ? QStringLiteral("畅销") : QString();
        // About 1.5% of goods are retired; pickGoods skips them, so they never trade.
        g.retired = rng_.chance(0.015);
    }
}

// Plans at least three partners in memory, fills the supplier and customer lists, and makes
// partner 0 the walk-in customer.
void Generator::planPartners()
{
    const int n = std::max(3, size_.partners);
    QSet<QString> taken;
    partners_.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        PartnerRow &p = partners_[size_t(i)];
        Named name;
        if (i == 0) {
            // Counter sales go to one walk-in customer.
            name.add({"零售客户", "ling shou ke hu"});
            p.type = QStringLiteral("客户");
        } else {
            // One plain supplier at least, so that receipts always find one.
            const double r = i == 1 ? 0.2 : rng_.unit();
            p.type = r < 0.1 ? QStringLiteral("两者皆是") : r < 0.4 ? QStringLiteral("供应商") : QStringLiteral("客户");
            for (int attempt = 0;; ++attempt) {
                Named candidate;
                // About three in ten customers carry a person's name; every other partner gets a
                // company name.
                if (p.type == QStringLiteral("客户") && rng_.chance(0.3)) {
                    candidate.add(rng_.pick(surnames()));
                    candidate.add(rng_.pick(givenChars()));
                    if (rng_.chance(0.6))
                        candidate.add(rng_.pick(givenChars()));
                } else {
                    candidate.add(rng_.pick(cities()));
                    candidate.add(rng_.pick(brandChars()));
                    candidate.add(rng_.pick(brandChars()));
                    candidate.add(rng_.pick(trades()));
                    candidate.add(rng_.pick(companySuffixes()));
                }
                // After twenty clashes an extra brand character widens the choice, as with goods
                // names.
                if (attempt > 20)
                    candidate.add(rng_.pick(brandChars()));
                if (!taken.contains(candidate.text)) {
                    name = candidate;
                    break;
                }
            }
        }
        // The walk-in name goes into taken too, so no later partner can repeat it.
        taken.insert(name.text);
        p.name = name.text;
        p.py = name.py;
        Named contact;
        contact.add(rng_.pick(surnames()));
        contact.add(rng_.pick(givenChars()));
        p.contact = contact.text;
        // Eleven digits: a 1, one of four second digits and nine more.
        p.phone = QStringLiteral("1%1%2").arg(rng_.pick(std::vector<int>{3, 5, 8, 9})).arg(rng_.between(100000000, 999999999));
        const Word &city = rng_.pick(cities());
        p.address = QStringLiteral("%1市%2路%3号").arg(utf8(city.text), utf8(rng_.pick(brandChars()).text) +
                                                                     utf8(rng_.pick(brandChars()).text))
                        .arg(rng_.between(1, 999));
        p.remark = rng_.chance(0.05) ? QStringLiteral("月结") : QString();
        // Partners of both kinds land in both lists; the walk-in customer only in customers_.
        if (p.type != QStringLiteral("客户"))
            suppliers_.push_back(i);
        if (p.type != QStringLiteral("供应商"))
            customers_.push_back(i);
    }
    walkIn_ = 0;
}

// Prepares every insert the generator repeats; the placeholder order must match the value lists
// built in document, stockDocument, moneyDocuments and settle.
void Generator::prepareStatements()
{
    for (int k = 0; k < 4; ++k) {
        const DocKindDef &d = docKind(DocKind(k));
        const QString h = d.header;
        // Sixteen values, plus theYC for kinds that can be pre-saved; document appends that flag
        // last.
        header_[k] = std::make_unique<Stmt>(
            db_, QStringLiteral("INSERT INTO %1 (theDate, theNum, UID, MName, theDel, theHJ, theSJ, %2, AName, WName, "
                                "UName, IName, Remark, theCount, theDX, myDate%3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                "?, ?, ?, ?, ?, ?, ?%4)")
                     .arg(h, d.outstandingColumn, d.canPreSave ? QStringLiteral(", theYC") : QString(),
                          d.canPreSave ? QStringLiteral(", ?") : QString()));
        // Sales lines also carry the discount and the cost at the time of sale.
        line_[k] = std::make_unique<Stmt>(
            db_, k == Sales ? QStringLiteral("INSERT INTO UXS_List (theNum, SID, thePrice, theCount, theSum, Remark, "
                                             "theBH, theZK, theJJ) VALUES (?, ?, ?, ?, ?, '', ?, ?, ?)")
                            : QStringLiteral("INSERT INTO %1 (theNum, SID, thePrice, theCount, theSum, Remark, theBH) "
                                             "VALUES (?, ?, ?, ?, ?, '', ?)")
                                  .arg(d.lineTable));
        // Settlement tables name their date and person columns per kind, so the names come from
        // the kind definition.
        settleRow_[k] = std::make_unique<Stmt>(
            db_, QStringLiteral("INSERT INTO %1 (theNum, %2, theMoney, AName, %3, Remark) VALUES (?, ?, ?, ?, ?, '')")
                     .arg(d.settlement, d.settlementDate, d.settlementPerson));
    }
    for (const StockMember &m : stockMembers()) {
        // Counting from DocKind::Transfer gives the index into stockHeader_ and stockLine_.
        const int k = int(m.kind) - int(DocKind::Transfer);
        // The columns are gathered in the order stockDocument builds its header, with one
        // placeholder per column.
        QStringList columns{"theDate", "theNum", "theDel"};
        if (m.twoWarehouses)
            columns << "DName";
        columns << "WName" << "UName" << "IName" << "Remark" << "myDate";
        if (m.totals)
            columns << "theSum" << "theDX" << "theCount";
        stockHeader_[k] = std::make_unique<Stmt>(
            db_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(m.def().header, columns.join(QStringLiteral(", ")),
                          QStringList(QList<QString>(columns.size(), QStringLiteral("?"))).join(QStringLiteral(", "))));
        // One line statement per grid, taken from the side that owns it.
        for (const StockSide &side : m.sides)
            stockLine_[k][side.grid] = std::make_unique<Stmt>(
                db_, QStringLiteral("INSERT INTO %1 (theNum, SID, thePrice, theCount, theSum, Remark, theBH) "
                                    "VALUES (?, ?, ?, ?, ?, '', ?)")
                         .arg(side.side.table));
    }
    // Each movement row carries the pair's quantity held after the move as WCount.
    move_ = std::make_unique<Stmt>(db_, QStringLiteral("INSERT INTO SList (theDate, UName, theType, theNum, WName, SID, "
                                                       "ICount, OCount, SPrice, WCount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                                                       "?, ?)"));
    flow_ = std::make_unique<Stmt>(db_, QStringLiteral("INSERT INTO UList (theDate, theType, theNum, theIn, theOut, "
                                                       "MName, UName, IName) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // Receipts and payments differ only in table and amount column.
    for (int i = 0; i < 2; ++i)
        moneyRow_[i] = std::make_unique<Stmt>(
            db_, QStringLiteral("INSERT INTO %1 (theDate, theNum, UID, MName, theDel, %2, AName, UName, IName, Remark, "
                                "theDX, myDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?)")
                     .arg(i == 0 ? QStringLiteral("USK") : QStringLiteral("UFK"),
                          i == 0 ? QStringLiteral("theSK") : QStringLiteral("theFK")));
}

// The day's receipts from customers and payments to suppliers against their running
// balances, about one for every twenty documents: regular partners settle most of what they
// owe or are owed; now and then one is deleted again.
void Generator::moneyDocuments(int day, int documentsToday)
{
    // Draws only from moneyRng_, so receipts and payments leave the document stream untouched.
    Rng &r = moneyRng_;
    const QString &date = dates_[size_t(day)];
    for (int member = 0; member < 2; ++member) {
        const bool receipt = member == 0;
        const DocKindDef &d = docKind(receipt ? DocKind::Receipt : DocKind::Payment);
        const std::vector<int> &side = receipt ? customers_ : suppliers_;
        if (side.empty())
            continue;
        // About one receipt per 25 documents and one payment per 50: with 30 documents, 1.2 plus a
        // draw truncates to 1 or 2 receipts, and 0.6 plus a draw to 0 or 1 payments.
        const int wanted = int(documentsToday * (receipt ? 0.04 : 0.02) + r.unit());
        // Numbers restart at 0001 for receipts and again for payments on each call.
        int sequence_ = 0;
        for (int i = 0; i < wanted; ++i) {
            // Power 1.6 favours the partners early in the list, the regulars.
            const int partner = side[size_t(r.skewed(int(side.size()), 1.6))];
            PartnerRow &p = partners_[size_t(partner)];
            Money &balance = receipt ? p.ys : p.yf;
            // Half to all of the balance, cut to whole units: a balance of 37.8 at factor 0.75
            // gives 28.35, cut to 28.
            const Money amount = Money::units(qint64(balance.toDouble() * (0.5 + 0.5 * r.unit())));
            // Balances below one unit or owed the other way give no document.
            if (!(amount > Money()))
                continue;
            const bool deleted = r.chance(0.01);
            const QString num = d.prefix + dateCodes_[size_t(day)] + u'-' + sequence(++sequence_);
            const QString account = accounts_[size_t(r.skewed(int(accounts_.size())))];
            const QString handler = r.pick(handlers_);
            (*moneyRow_[member])({date, num, partner + 1, p.name, deleted ? QStringLiteral("是") : QStringLiteral("否"),
                                  amount.toDb(), account, handler, user_, NumToChar(amount), date});
            (*flow_)({date, d.flowKind, num, (receipt ? amount : Money()).toDb(), (receipt ? Money() : amount).toDb(),
                      account, handler, user_});
            ++counts_.moneyRows;
            ++counts_.moneyDocuments;
            // A deleted document adds a flow row reversing the first one and leaves the balance as
            // it was.
            if (deleted) {
                (*flow_)({date, d.flowDeletedKind, num, (receipt ? Money() : amount).toDb(),
                          (receipt ? amount : Money()).toDb(), account, handler, user_});
                ++counts_.moneyRows;
            } else {
                balance -= amount;
            }
        }
    }
}

// Picks a goods existing on that day, favouring early indexes, and draws again while it hits a
// retired one.
int Generator::pickGoods(int day)
{
    const int available = std::max(1, goodsByDay_[size_t(day)]);
    for (;;) {
        const int g = rng_.skewed(available);
        if (!goods_[size_t(g)].retired)
            return g;
    }
}

// Four skewed tries at goods held in warehouse w, then a uniform pick from the warehouse's goods
// in stock, or -1 when none are held.
int Generator::pickStocked(int w, int day)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int g = pickGoods(day);
        if (stock_[size_t(pair(w, g))] > Money())
            return g;
    }
    const auto &list = inStock_[size_t(w)];
    return list.empty() ? -1 : rng_.pick(list);
}

// Sets a pair's quantity and keeps the per-warehouse list of goods in stock in step with it.
void Generator::setStock(int p, Money value)
{
    // The first movement of a pair fixes its place in stockOrder_, and so its UKC row number.
    if (!moved_[size_t(p)]) {
        moved_[size_t(p)] = 1;
        stockOrder_.push_back(p);
    }
    stock_[size_t(p)] = value;
    const int n = int(goods_.size());
    auto &list = inStock_[size_t(p / n)];
    int &pos = stockPos_[size_t(p)];
    // A quantity turning positive lists the goods at the end of its warehouse's list.
    if (value > Money() && pos < 0) {
        pos = int(list.size());
        list.push_back(p % n);
    } else if (value <= Money() && pos >= 0) {
        const int last = list.back();
        list[size_t(pos)] = last;
        stockPos_[size_t(pair(p / n, last))] = pos;
        list.pop_back();
        pos = -1;
    }
}

// Draws a document's line count so that the whole run comes close to the requested lines per
// document.
int Generator::lineCount(Kind kind)
{
    // Receipts are the long documents; the rest share what is left of the average, and the
    // mean drifts back towards the requested total as documents are made.
    const double purchaseShare = 0.25;
    // Purchases average 1.8 times the mean and the rest 0.55 / 0.75 of it, so a 25% purchase share
    // keeps the overall mean: with a mean of 5, purchases aim at 9 and the rest at about 3.67.
    const double nominal = kind == Purchase ? 1.8 * nominalLines_
                                            : nominalLines_ * (1 - purchaseShare * 1.8) / (1 - purchaseShare);
    // If more lines are left than the remaining documents would use at the mean, lengths scale up,
    // by at most double; if fewer, down, to no less than half.
    const double ratio = docsLeft_ > 0 ? std::clamp(double(linesLeft_) / (double(docsLeft_) * nominalLines_), 0.5, 2.0)
                                       : 1.0;
    const double mean = std::max(1.0, nominal * ratio);
    // Uniform from 1 to 2 × mean − 1 averages the mean: a mean of 3.67 gives 1 to 6, averaging
    // 3.5; capped at 99 lines.
    return std::min(99, rng_.between(1, std::max(1, int(std::lround(2 * mean - 1)))));
}

// The pair's cost after a goods-in, by the store's cost method; the price history must already
// include the line when the method reads it.
Money Generator::costFor(int p, const Line &line, Money heldBefore, const Money &priceArg)
{
    const PriceHistory &h = history_[size_t(p)];
    if (costMethod_ == QStringLiteral("先进先出"))
        return h.count ? h.first : priceArg;
    if (costMethod_ == QStringLiteral("后进先出"))
        return h.count ? h.last : priceArg;
    if (costMethod_ == QStringLiteral("最高单价"))
        return h.count ? h.highest : priceArg;
    if (costMethod_ == QStringLiteral("最低单价"))
        return h.count ? h.lowest : priceArg;
    if (costMethod_ == QStringLiteral("移动加权平均")) {
        // A pair with no cost yet is valued at the incoming price.
        const Money c = pairCost_[size_t(p)].isZero() ? priceArg : pairCost_[size_t(p)];
        const Money total = heldBefore + line.qty;
        // Moving average: holding 10 at 4.0 and taking 5 at 7.0 gives (40 + 35) / 15 = 5.0; if
        // nothing is held afterwards the current cost stays.
        return total > Money() ? (heldBefore * c + priceArg * line.qty) / total : c;
    }
    // Any method word other than the five above values goods in at their own price.
    return priceArg; // "采购单价"
}

// Writes a queued settlement and its money flow, in or out by the document kind.
void Generator::settle(int day, const Settlement &s)
{
    const DocKindDef &d = docKind(DocKind(s.kind));
    (*settleRow_[s.kind])({s.num, dates_[size_t(day)], s.amount.toDb(), s.account, s.person});
    (*flow_)({dates_[size_t(day)], d.flowSettleKind, s.num, (d.moneyIn() ? s.amount : Money()).toDb(),
              (d.moneyIn() ? Money() : s.amount).toDb(), s.account, s.person, user_});
    ++counts_.settlements;
    ++counts_.moneyRows;
}

// Writes one trade document with its lines, stock movements, money and balance effects; returns
// false when no line could be filled, writing nothing.
bool Generator::document(Kind kind, int day, bool till)
{
    const DocKindDef &d = docKind(DocKind(kind));
    // Counter sales use warehouse 0; other documents use it four times in ten and otherwise any
    // warehouse.
    const int w = till ? 0 : (rng_.chance(0.4) ? 0 : rng_.below(int(warehouses_.size())));
    // Only kinds that can be pre-saved are ever pre-stored, never a counter sale; a pre-stored
    // document posts no stock and takes no money.
    const bool preStored = d.canPreSave && !till && rng_.chance(0.02);
    const bool posted = !preStored;
    const bool deleted = !till && rng_.chance(0.015);
    // Only posted outgoing documents are limited to goods in stock.
    const bool takesStock = d.stockOut() && posted;

    std::vector<Line> lines;
    // Counter sales take one to three lines and stay out of the line steering.
    const int wanted = till ? rng_.between(1, 3) : lineCount(kind);
    for (int i = 0; i < wanted; ++i) {
        int g = -1;
        // Up to six tries to find a goods not already on the document; a line that still finds
        // none is left out.
        for (int attempt = 0; attempt < 6 && g < 0; ++attempt) {
            const int c = takesStock ? pickStocked(w, day) : pickGoods(day);
            if (c < 0)
                break;
            if (std::none_of(lines.begin(), lines.end(), [c](const Line &l) { return l.goods == c; }))
                g = c;
        }
        if (g < 0)
            continue;
        const GoodsRow &goods = goods_[size_t(g)];
        const int p = pair(w, g);
        Line l;
        l.goods = g;
        qint64 units;
        switch (kind) {
        // Weighed goods move in hundredths (500 × 100 raw is 5 units); other goods in whole units,
        // purchases 6 to 30 at a time.
        case Purchase: units = goods.weighed ? rng_.between(500, 5000) * 100 : rng_.between(6, 30) * 10000; break;
        case Sales: units = goods.weighed ? rng_.between(20, 500) * 100 : rng_.between(1, till ? 3 : 10) * 10000; break;
        default: units = goods.weighed ? rng_.between(10, 200) * 100 : rng_.between(1, 4) * 10000; break;
        }
        l.qty = Money::fromRaw(units);
        // Outgoing quantities never exceed what is held, so stock never goes below zero here.
        if (takesStock)
            l.qty = std::min(l.qty, stock_[size_t(p)]);
        switch (kind) {
        case Purchase:
            // Within 8% of the base purchase price, rounded to the cent.
            l.price = Money::fromRaw(std::llround(goods.jh.raw() * (0.92 + 0.16 * rng_.unit()) / 100.0) * 100);
            break;
        case PurchaseReturn:
            // Returns to a supplier use the last live purchase price of the pair, or the base
            // price when there is none.
            l.price = history_[size_t(p)].count ? history_[size_t(p)].last : goods.jh;
            break;
        case Sales:
            // Eight sales in ten use the list price, the rest vary by up to 5% rounded to a tenth;
            // about 15% of lines get a discount.
            l.price = rng_.chance(0.8) ? goods.xs
                                       : Money::fromRaw(std::llround(goods.xs.raw() * (0.95 + 0.1 * rng_.unit()) / 1000.0) * 1000);
            l.discount = rng_.chance(0.85) ? 100 : rng_.pick(std::vector<int>{98, 95, 90, 88, 85});
            break;
        case SalesReturn:
            l.price = goods.xs;
            break;
        }
        l.sum = Money::lineAmount(l.price, l.qty, l.discount);
        lines.push_back(l);
    }
    if (lines.empty())
        return false;

    Money total, quantity;
    for (const Line &l : lines) {
        total += l.sum;
        quantity += l.qty;
    }
    // Money taken with the document, and what later settlements bring.
    Money atEntry;
    if (posted) {
        const double r = rng_.unit();
        const bool full = till || (kind == Purchase ? r < 0.4 : kind == Sales ? r < 0.6 : r < 0.5);
        const bool none = !full && (kind == Purchase ? r < 0.8 : kind == Sales ? r < 0.85 : true);
        if (full)
            atEntry = total;
        else if (!none)
            atEntry = Money::units(qint64(total.toDouble() * (0.2 + 0.6 * rng_.unit())));
    }
    // Per kind and day: the prefix, the day code, a dash and the next four-digit sequence.
    const QString num = d.prefix + dateCodes_[size_t(day)] + u'-' +
                        sequence(++daySeq_[size_t(kind)][size_t(day)]);
    const QString account = till ? rng_.pick(accounts_) : accounts_[size_t(rng_.skewed(int(accounts_.size())))];
    const QString handler = rng_.pick(handlers_);
    const QString person = rng_.pick(handlers_);
    Money later;
    // The settlement's person is drawn apart from the handler and the entry person.
    Settlement settlement{kind, num, account, rng_.pick(handlers_), Money()};
    int settleDay = -1;
    // About 65% of posted, live documents with money still open get a later settlement one to 45
    // days on, of the full open amount or half of it cut to whole units; one falling after the
    // last day, or coming to zero, is dropped.
    if (posted && !deleted && total > atEntry && rng_.chance(0.65)) {
        settleDay = day + rng_.between(1, 45);
        const Money open = total - atEntry;
        later = rng_.chance(0.7) ? open : Money::units(qint64(open.toDouble() * 0.5));
        if (settleDay >= size_.days || later.isZero())
            settleDay = -1, later = Money();
        settlement.amount = later;
    }
    // The header's paid amount already includes the queued settlement, so the outstanding amount
    // and the balance reflect it from the start.
    const Money paid = atEntry + later;
    const Money outstanding = total - paid;
    const std::vector<int> &side = kind == Purchase || kind == PurchaseReturn ? suppliers_ : customers_;
    // Counter sales go to the walk-in customer; others to a skewed pick on the matching side.
    const int partner = till ? walkIn_ : side[size_t(rng_.skewed(int(side.size()), 1.6))];
    PartnerRow &partnerRow = partners_[size_t(partner)];
    // One document in ten carries a myDate one to three days before its date.
    const int back = rng_.chance(0.1) ? rng_.between(1, 3) : 0;
    const QString myDate = dates_[size_t(std::max(0, day - back))];
    const QString remark = rng_.chance(0.05) ? utf8(rng_.pick(std::vector<const char *>{"送货上门", "月结", "急件", "老客户"}))
                                             : QString();
    QVariantList header{dates_[size_t(day)], num, partner + 1, partnerRow.name, deleted ? QStringLiteral("是") : QStringLiteral("否"),
                        total.toDb(), paid.toDb(), outstanding.toDb(), account, warehouses_[size_t(w)], handler, user_,
                        remark, quantity.toDb(), NumToChar(total), myDate};
    // Pre-saveable kinds get their flag as the last value, matching the statement.
    if (d.canPreSave)
        header << (preStored ? QStringLiteral("是") : QStringLiteral("否"));
    (*header_[kind])(header);

    const QString &date = dates_[size_t(day)];
    const QString &ware = warehouses_[size_t(w)];
    const int sign = d.stockOut() ? -1 : 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        Line &l = lines[i];
        GoodsRow &goods = goods_[size_t(l.goods)];
        const int p = pair(w, l.goods);
        // Quantity before this line, which the movement and the moving average start from.
        const Money held = stock_[size_t(p)];
        if (kind == Sales) {
            // The cost saved on a sales line is the pair's cost once the pair has moved, otherwise
            // the goods' base purchase price.
            l.cost = moved_[size_t(p)] ? pairCost_[size_t(p)] : goods.jh;
            (*line_[kind])({num, l.goods + 1, l.price.toDb(), l.qty.toDb(), l.sum.toDb(), int(i + 1), l.discount,
                            l.cost.toDb()});
        } else {
            (*line_[kind])({num, l.goods + 1, l.price.toDb(), l.qty.toDb(), l.sum.toDb(), int(i + 1)});
        }
        if (posted) {
            // Each posted line moves stock and writes a movement with the quantity now held.
            setStock(p, held + (sign > 0 ? l.qty : -l.qty));
            (*move_)({date, user_, d.moveKind, num, ware, l.goods + 1, (sign > 0 ? l.qty : Money()).toDb(),
                      (sign > 0 ? Money() : l.qty).toDb(), l.price.toDb(), stock_[size_t(p)].toDb()});
            ++counts_.movements;
        }
        if (kind == Purchase) {
            PriceHistory &h = history_[size_t(p)];
            // Deleted purchases leave the price history alone, though the cost is still worked out
            // from their line.
            if (!deleted) {
                if (h.count == 0)
                    h.first = h.highest = h.lowest = l.price;
                h.last = l.price;
                h.highest = std::max(h.highest, l.price);
                h.lowest = std::min(h.lowest, l.price);
                ++h.count;
            }
            const Money cost = costFor(p, l, held, l.price);
            goods.cb = cost;
            // pairCost_ changes only for pairs that have moved; goods.cb takes every new cost.
            if (moved_[size_t(p)])
                pairCost_[size_t(p)] = cost;
            // The last purchase's supplier is written as the goods' MName.
            goods.supplier = partnerRow.name;
        }
    }
    counts_.lines += qint64(lines.size());
    // Money taken at entry gets a settlement row and a flow under the document's own date.
    if (!atEntry.isZero()) {
        (*settleRow_[kind])({num, date, atEntry.toDb(), account, person});
        (*flow_)({date, d.flowKind, num, (d.moneyIn() ? atEntry : Money()).toDb(),
                  (d.moneyIn() ? Money() : atEntry).toDb(), account, person, user_});
        ++counts_.settlements;
        ++counts_.moneyRows;
    }
    // A deleted posted document is reversed on the same day: every line moves back and the money
    // at entry flows back.
    if (deleted && posted) {
        // Deleting a posted document reverses each line and gives back the money taken.
        for (const Line &l : lines) {
            const int p = pair(w, l.goods);
            setStock(p, stock_[size_t(p)] + (sign > 0 ? -l.qty : l.qty));
            (*move_)({date, user_, d.moveDeletedKind, num, ware, l.goods + 1, (sign > 0 ? Money() : l.qty).toDb(),
                      (sign > 0 ? l.qty : Money()).toDb(), l.price.toDb(), stock_[size_t(p)].toDb()});
            ++counts_.movements;
        }
        if (!atEntry.isZero()) {
            (*flow_)({date, d.flowDeletedKind, num, (d.moneyIn() ? Money() : atEntry).toDb(),
                      (d.moneyIn() ? atEntry : Money()).toDb(), account, person, user_});
            ++counts_.moneyRows;
        }
    }
    // Only live posted documents change a balance, by the kind's column and sign.
    if (posted && !deleted) {
        Money &balance = d.balanceColumn == QStringLiteral("theYS") ? partnerRow.ys : partnerRow.yf;
        balance += d.balanceSign > 0 ? outstanding : -outstanding;
    }
    if (settleDay >= 0)
        due_[size_t(settleDay)].push_back(settlement);
    ++counts_.documents;
    counts_.deleted += deleted;
    counts_.preStored += preStored;
    return true;
}

// A transfer, loss, surplus or assembly, as their save (and, now and then, their delete) leaves
// it: goods out only from stock on hand, an assembly's goods in costed like a purchase.
bool Generator::stockDocument(DocKind kind, int day)
{
    const StockMember &m = stockMember(kind);
    const int k = int(kind) - int(DocKind::Transfer);
    const int nw = int(warehouses_.size());
    const int src = rng_.chance(0.5) ? 0 : rng_.below(nw);
    int dst = src;
    if (kind == DocKind::Transfer) {
        // A transfer needs two warehouses; with fewer none is made.
        if (nw < 2)
            return false;
        // Never the source: with 3 warehouses and source 2 the target is (3 + 0 or 1) % 3, so 0 or
        // 1.
        dst = (src + 1 + rng_.below(nw - 1)) % nw;
    } else if (kind == DocKind::Assembly && rng_.chance(0.3)) {
        dst = rng_.below(nw);
    }
    // DName is the source (two warehouses), WName the target or the one warehouse.
    const auto wareOf = [&](const LineSide &side) { return side.wareColumn == QStringLiteral("DName") ? src : dst; };

    std::vector<std::vector<Line>> grids(size_t(m.grids()));
    for (int g = 0; g < m.grids(); ++g) {
        const StockSide &side = *std::find_if(m.sides.begin(), m.sides.end(), [g](const StockSide &s) { return s.grid == g; });
        const bool out = side.side.sign < 0;
        const int w = wareOf(side.side);
        int wanted = 1;
        switch (kind) {
        // One transfer in twenty is long, 30 to 99 lines; the rest take 1 to 12.
        case DocKind::Transfer: wanted = rng_.chance(0.05) ? rng_.between(30, 99) : rng_.between(1, 12); break;
        case DocKind::Loss: wanted = rng_.between(1, 4); break;
        case DocKind::Surplus: wanted = rng_.between(1, 2); break;
        // An assembly takes 2 to 5 lines in its first grid and 1 or 2 in the other.
        default: wanted = g == 0 ? rng_.between(2, 5) : rng_.between(1, 2); break;
        }
        std::vector<Line> &lines = grids[size_t(g)];
        for (int i = 0; i < wanted; ++i) {
            int c = -1;
            for (int attempt = 0; attempt < 6 && c < 0; ++attempt) {
                const int pick = out ? pickStocked(w, day) : pickGoods(day);
                if (pick < 0)
                    break;
                if (std::none_of(lines.begin(), lines.end(), [pick](const Line &l) { return l.goods == pick; }))
                    c = pick;
            }
            if (c < 0)
                continue;
            const GoodsRow &goods = goods_[size_t(c)];
            Line l;
            l.goods = c;
            l.qty = Money::fromRaw(goods.weighed ? rng_.between(10, 300) * 100 : rng_.between(1, 6) * 10000);
            // Goods out are limited to what the warehouse holds.
            if (out)
                l.qty = std::min(l.qty, stock_[size_t(pair(w, c))]);
            // Stock documents value their lines at the goods' base purchase price.
            l.price = goods.jh;
            l.sum = Money::lineAmount(l.price, l.qty);
            lines.push_back(l);
        }
        // A grid left empty abandons the document before any row is written.
        if (lines.empty())
            return false;
    }

    const bool deleted = rng_.chance(0.015);
    const QString &date = dates_[size_t(day)];
    const QString num = m.def().prefix + dateCodes_[size_t(day)] + u'-' +
                        sequence(++daySeq_[size_t(kind)][size_t(day)]);
    Money total, quantity;
    // Totals come from the first grid only.
    for (const Line &l : grids[0]) {
        total += l.sum;
        quantity += l.qty;
    }
    // Values in the order prepareStatements gave the columns: source warehouse only for
    // two-warehouse kinds, totals last.
    QVariantList header{date, num, deleted ? QStringLiteral("是") : QStringLiteral("否")};
    if (m.twoWarehouses)
        header << warehouses_[size_t(src)];
    header << warehouses_[size_t(dst)] << rng_.pick(handlers_) << user_
           << (rng_.chance(0.1) ? utf8(rng_.pick(std::vector<const char *>{"月底盘点", "破损", "门店补货", "组装"})) : QString())
           << dates_[size_t(std::max(0, day - (rng_.chance(0.1) ? 1 : 0)))];
    if (m.totals)
        header << total.toDb() << NumToChar(total) << quantity.toDb();
    (*stockHeader_[k])(header);

    // Posts every line of every grid by its sides; `reverse` is the delete.
    const auto post = [&](bool reverse) {
        for (int g = 0; g < m.grids(); ++g)
            for (size_t i = 0; i < grids[size_t(g)].size(); ++i) {
                const Line &l = grids[size_t(g)][i];
                for (const StockSide &s : m.sides) {
                    if (s.grid != g)
                        continue;
                    const int w = wareOf(s.side);
                    const int p = pair(w, l.goods);
                    // The delete flips every side's direction.
                    const bool in = (s.side.sign > 0) != reverse;
                    const Money held = stock_[size_t(p)];
                    setStock(p, in ? held + l.qty : held - l.qty);
                    (*move_)({date, user_, reverse ? s.moveDeleted : s.move, num, warehouses_[size_t(w)], l.goods + 1,
                              (in ? l.qty : Money()).toDb(), (in ? Money() : l.qty).toDb(), l.price.toDb(),
                              stock_[size_t(p)].toDb()});
                    ++counts_.movements;
                    // Goods arriving where the pair has no cost yet take the cost of the same
                    // goods in the source warehouse.
                    if (!reverse && in && m.carriesCost && pairCost_[size_t(p)].isZero())
                        pairCost_[size_t(p)] = pairCost_[size_t(pair(src, l.goods))];
                    // Goods in on a costed side are valued like a purchase from the quantity held
                    // before, without entering the price history.
                    if (!reverse && in && m.costsGoodsIn) {
                        const Money cost = costFor(p, l, held, l.price);
                        goods_[size_t(l.goods)].cb = cost;
                        pairCost_[size_t(p)] = cost;
                    }
                }
            }
    };
    // Every line is written per grid before any posting, numbered from 1 within its grid.
    for (int g = 0; g < m.grids(); ++g)
        for (size_t i = 0; i < grids[size_t(g)].size(); ++i) {
            const Line &l = grids[size_t(g)][i];
            (*stockLine_[k][g])({num, l.goods + 1, l.price.toDb(), l.qty.toDb(), l.sum.toDb(), int(i + 1)});
            ++counts_.stockLines;
        }
    post(false);
    // A deleted stock document is reversed at once, on the same day.
    if (deleted)
        post(true);
    ++counts_.stockDocuments;
    return true;
}

// Called at the start of each day, so settlements land before that day's documents; the day's
// queue is then emptied.
void Generator::settleDue(int day)
{
    for (const Settlement &s : due_[size_t(day)])
        settle(day, s);
    due_[size_t(day)].clear();
}

// Writes goods, partners, their opening baselines and stock rows with the values left by the whole
// history; the documents already refer to these IDs.
void Generator::writeMasterRows()
{
    const auto &cats = categories();
    Stmt goods(db_, QStringLiteral("INSERT INTO SShop (ID, theNum, theType, theName, theStand, theUnit, theJH, theXS, "
                                   "theCB, theZK, theKCMin, theKCMax, Remark, thePY, theState, theDel, theDate, theCD, "
                                   "thePH, MName, theCS1, theCS2, theCS3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 100, ?, "
                                   "?, ?, ?, ?, ?, ?, '', '', ?, '', '', '')"));
    for (size_t i = 0; i < goods_.size(); ++i) {
        const GoodsRow &g = goods_[i];
        // Even-index retired goods are disabled, the odd ones deleted.
        const bool disabled = g.retired && i % 2 == 0;
        goods({int(i + 1), g.num, utf8(cats[size_t(g.category)].name.text), g.name, g.stand, g.unit, g.jh.toDb(),
               g.xs.toDb(), g.cb.toDb(), Money::units(g.minStock).toDb(), Money::units(1000).toDb(), g.remark, g.py,
               disabled ? QStringLiteral("停用") : QStringLiteral("启用"),
               g.retired && !disabled ? QStringLiteral("是") : QStringLiteral("否"), dates_[size_t(g.createdDay)],
               g.supplier});
    }
    Stmt partner(db_, QStringLiteral("INSERT INTO SUnits (ID, theName, thePro, thePho, theAdd, Remark, thePY, "
                                     "theState, theDel, theType, theYS, theYF) VALUES (?, ?, ?, ?, ?, ?, ?, '启用', "
                                     "'否', ?, ?, ?)"));
    for (size_t i = 0; i < partners_.size(); ++i) {
        const PartnerRow &p = partners_[i];
        partner({int(i + 1), p.name, p.contact, p.phone, p.address, p.remark, p.py, p.type, p.ys.toDb(), p.yf.toDb()});
    }
    // Every partner was entered with no opening balance; the book check starts them from zero.
    for (const char *kind : {"应收", "应付"})
        db_.exec(QStringLiteral("INSERT INTO QBaseline (theKind, UID, WName, SID, theNum, theOpen, theBook, theDate, "
                                "Remark) SELECT ?, ID, '', 0, '', 0, 0, ?, '往来单位期初' FROM SUnits"),
                 {utf8(kind), dates_.front()});
    Stmt stockRow(db_, QStringLiteral("INSERT INTO UKC (WName, SID, theCount, theCB) VALUES (?, ?, ?, ?)"));
    const int n = int(goods_.size());
    // One row per pair that ever moved, in first-movement order, with its final quantity and cost;
    // a pair back at zero keeps its row.
    for (const int p : stockOrder_)
        stockRow({warehouses_[size_t(p / n)], p % n + 1, stock_[size_t(p)].toDb(), pairCost_[size_t(p)].toDb()});
    counts_.goods = qint64(goods_.size());
    counts_.partners = qint64(partners_.size());
    counts_.stockRows = qint64(stockOrder_.size());
}

// Refuses a bad size or a store that already holds goods, partners or trade documents, then
// generates everything in transactions and returns the counts.
StoreCounts Generator::run()
{
    if (size_.goods < 1 || size_.partners < 1 || size_.warehouses < 1 || size_.days < 1 || size_.documents < 0)
        throw DbError(QStringLiteral("店铺规模无效"));
    const qint64 existing = db_.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM SShop) + (SELECT COUNT(*) FROM "
                                                      "SUnits) + (SELECT COUNT(*) FROM UJH) + (SELECT COUNT(*) FROM UXS)"))
                                .toLongLong();
    if (existing > 0)
        throw DbError(QStringLiteral("%1 已有商品、往来单位或单据，不能生成模拟数据").arg(db_.path()));
    // The cost method comes from the first SDept row and must match one of costFor's words.
    costMethod_ = db_.scalar(QStringLiteral("SELECT theCB FROM SDept ORDER BY ID LIMIT 1")).toString();
    user_ = db_.scalar(QStringLiteral("SELECT theName FROM SUser ORDER BY ID LIMIT 1")).toString();

    const QDate last = synthLastDay();
    // Day d is the last day minus (days − 1 − d), so the final index lands on synthLastDay.
    for (int d = 0; d < size_.days; ++d) {
        const QDate date = last.addDays(d - (size_.days - 1));
        dates_.push_back(date.toString(Qt::ISODate));
        dateCodes_.push_back(yymmdd(date));
    }

    // Bulk loading: no journal on disk, no syncs, and the indexes built once at the end from
    // sorted data instead of row by row. The file is throw-away until generation finishes.
    // A server book keeps its indexes and its durability: it is written as it stands.
    const bool file = !db_.onServer();
    if (file) {
        db_.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        db_.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        db_.exec(QStringLiteral("PRAGMA cache_size = -262144"));
        db_.exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    }
    QStringList indexes;
    // Only indexes with SQL of their own are dropped and recreated; automatic ones stay.
    if (file) {
        QSqlQuery q = db_.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
        QStringList names;
        while (q.next()) {
            names << q.value(0).toString();
            indexes << q.value(1).toString();
        }
        // The listing query is finished before the drops so it holds no statement open on the
        // schema.
        q.finish();
        for (const QString &name : names)
            db_.exec(QStringLiteral("DROP INDEX \"%1\"").arg(name));
    }

    // One open transaction, committed and reopened every thirty days.
    db_.begin();
    masterData();
    planGoods();
    planPartners();
    prepareStatements();
    // Per-pair state for warehouses × goods; the lists have their final sizes by now.
    const size_t pairs = size_t(warehouses_.size()) * goods_.size();
    stock_.assign(pairs, Money());
    pairCost_.assign(pairs, Money());
    moved_.assign(pairs, 0);
    history_.assign(pairs, PriceHistory());
    stockPos_.assign(pairs, -1);
    inStock_.assign(warehouses_.size(), {});
    daySeq_.assign(docKinds().size(), std::vector<int>(size_t(size_.days), 0));
    due_.assign(size_t(size_.days), {});

    // Documents per day: busier weekends and a business that grows over the period.
    std::vector<double> weight(size_t(size_.days));
    double weightSum = 0;
    for (int d = 0; d < size_.days; ++d) {
        const int weekday = QDate::fromString(dates_[size_t(d)], Qt::ISODate).dayOfWeek();
        // Weight grows from 1.0 to 1.5 over the period, weekends get 25% more, and each day varies
        // by ±20%.
        weight[size_t(d)] = (1.0 + 0.5 * d / size_.days) * (weekday >= 6 ? 1.25 : 1.0) * (0.8 + 0.4 * rng_.unit());
        weightSum += weight[size_t(d)];
    }
    linesLeft_ = size_.lines;
    docsLeft_ = size_.documents;
    // With 1200 documents and 6000 lines, documents average 5 lines.
    nominalLines_ = size_.documents > 0 ? std::max(1.0, double(size_.lines) / size_.documents) : 1.0;
    double cumulative = 0;
    qint64 made = 0;
    for (int d = 0; d < size_.days; ++d) {
        // Rounding the running total makes the daily counts add up to exactly the requested
        // number; the last day takes whatever remains.
        cumulative += weight[size_t(d)] * size_.documents / weightSum;
        const qint64 upTo = d == size_.days - 1 ? size_.documents : std::llround(cumulative);
        const int today = int(upTo - made);
        made = upTo;
        settleDue(d);
        // -1 marks a counter sale of the busy last day, mixed in among the ordinary documents.
        std::vector<int> plan;
        for (int i = 0; i < today; ++i) {
            const double r = rng_.unit();
            // About 25% purchases, 3% returns to suppliers, 67% sales and 5% returns from
            // customers.
            plan.push_back(r < 0.25 ? Purchase : r < 0.28 ? PurchaseReturn : r < 0.95 ? Sales : SalesReturn);
        }
        // The last day gets its counter sales on top of the ordinary documents.
        if (d == size_.days - 1)
            plan.insert(plan.end(), size_t(std::max(0, size_.lastDaySales)), -1);
        // A Fisher–Yates shuffle mixes the counter sales in among the rest.
        for (size_t i = plan.size(); i > 1; --i)
            std::swap(plan[i - 1], plan[size_t(rng_.below(int(i)))]);
        for (const int k : plan) {
            const bool till = k < 0;
            const qint64 before = counts_.lines;
            // An outgoing document that finds nothing in stock becomes a receipt instead.
            if (!document(till ? Sales : Kind(k), d, till) && !till)
                document(Purchase, d, false);
            // Counter sales neither use up lines nor count as documents left.
            if (!till) {
                linesLeft_ -= counts_.lines - before;
                --docsLeft_;
            }
        }
        // The day's receipts and payments follow its documents, so they see the balances those
        // documents left.
        moneyDocuments(d, today);
        // The stock documents of the day: about one for every thirty trade documents, half of
        // them transfers between the warehouses.
        for (int i = 0; i < today; ++i) {
            // About one stock document per thirty trade documents: half transfers, a quarter
            // losses, a tenth surpluses, the rest assemblies.
            if (!rng_.chance(1.0 / 30))
                continue;
            const double r = rng_.unit();
            stockDocument(r < 0.5 ? DocKind::Transfer : r < 0.75 ? DocKind::Loss : r < 0.85 ? DocKind::Surplus
                                                                                             : DocKind::Assembly,
                          d);
        }
        if (d % 30 == 29) {
            db_.commit();
            db_.begin();
        }
    }
    // Written last, so goods costs, suppliers, partner balances and stock rows are final.
    writeMasterRows();
    db_.commit();

    // A server store keeps its indexes and settings; its serial sequences are moved past the IDs
    // written explicitly.
    if (!file) {
        // Goods and partners were written with their IDs: the server's own numbering goes on
        // after them.
        for (const QString &table : {QStringLiteral("sshop"), QStringLiteral("sunits")})
            db_.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', 'id'), "
                                    "(SELECT COALESCE(MAX(ID), 0) + 1 FROM %1), false)")
                         .arg(table));
        return counts_;
    }
    // The dropped indexes are rebuilt once from the loaded data, then journaling and full syncs
    // come back.
    for (const QString &sql : indexes)
        db_.exec(sql);
    db_.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    db_.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    return counts_;
}

} // namespace

// Each call builds a fresh generator, so the same database state, size and seed give the same
// store.
StoreCounts generateStore(Database &db, const StoreSize &size, quint32 seed)
{
    Generator g(db, size, seed);
    return g.run();
}

} // namespace qv
