/*
 * Drives the journal screen's print button B2 through EntryScreenTest's helpers and checks the
 * voucher it produces. Refusals are read from a MessageWatcher that collects the messages shown,
 * and the number of open report previews shows whether printing happened. The numbering test seeds
 * one entry per case into an emptied ledger, displays it and looks for the expected heading in the
 * page-header band of the single previewed page. The last test registers an entry directly, prints
 * it, renders the voucher to PDF and searches the extracted text for the expected captions and
 * values.
 */
#include "tests/entries/entryscreentest.h"

namespace {

// --- The voucher --------------------------------------------------------------------------

TEST_F(EntryScreenTest, PrintingIsRefusedForIncompleteEntries)
{
    open();
    enterDate(kMarch15);
    MessageWatcher watcher;
    // Each refusal clears the watcher first, so only the message from this click is compared, and
    // it requires that no preview opened.
    const auto refused = [&](const QString &message) {
        watcher.clear();
        child<QPushButton>("B2")->click();
        EXPECT_EQ(watcher.texts(), QStringList{message});
        EXPECT_TRUE(openPreviews().isEmpty());
    };
    // With a date but no lines, the empty-entry refusal comes first; 100 debit against 90 credit
    // then gives the unequal-sides refusal.
    refused(QStringLiteral("لم يتم تسجيل اي بيانات بالقيد"));
    typeLine("100", "111", Qt::Key_F8);
    typeLine("90", "411", Qt::Key_F9);
    refused(QStringLiteral("لا يمكن طباعة قيد غير متساوي الطرفين"));
    // The lines are still unbalanced here, yet the number refusal is the one shown, so a blank
    // number is checked before the sides are compared.
    edit("E1")->clear();
    refused(QStringLiteral("يجب تحديد رقم القيد"));
}

TEST_F(EntryScreenTest, PrintingANewEntryRegistersItAfterwards)
{
    open();
    enterDate(kMarch15);
    typeLine("40", "111", Qt::Key_F8);
    typeLine("40", "411", Qt::Key_F9);
    // The assert requires ticking CheckBox1 to tick chk1 as well before printing.
    child<QCheckBox>("CheckBox1")->setChecked(true);
    ASSERT_TRUE(child<QCheckBox>("chk1")->isChecked());
    MessageWatcher watcher;
    child<QPushButton>("B2")->click();
    EXPECT_EQ(watcher.texts(), QStringList{QStringLiteral("تم تسجيل القيد بنجاح")});
    // The two typed lines went into the ledger under entry 1, and the number edit moved on to 2
    // for the next entry.
    EXPECT_EQ(count(QStringLiteral("select count(*) from details where entityno = 1")), 2);
    // Once by the print button, once more as printing after registering asks.
    EXPECT_EQ(openPreviews().size(), 2);
    EXPECT_EQ(edit("E1")->text(), QStringLiteral("2"));
}

TEST_F(EntryScreenTest, VoucherNumberCarriesTheMonthOnlyUnderPerMonthNumbering)
{
    // Per-month numbering pads the number to two digits and adds the two-digit month, so 7 in
    // March reads 07 / 03; whole-ledger numbering shows 07 with no month; 123 keeps its three
    // digits.
    const struct { int method; const char *number; const char *expected; } cases[] = {
        {EntryNumbering::kPerMonth, "7", "قيد يومية رقم 07 / 03"},
        {EntryNumbering::kWholeLedger, "7", "قيد يومية رقم 07"},
        {EntryNumbering::kPerMonth, "123", "قيد يومية رقم 123 / 03"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        // Each case starts from an empty ledger, so the seeded entry is the only one with its
        // number.
        db().empty(kLedger);
        setMethod(c.method);
        // The same number text gives the seeded entry's number and is then passed unchanged to
        // Display_Entity.
        seedEntry(QString::fromLatin1(c.number).toInt(), kMarch15);
        TComplex_Entity &screen = open();
        screen.Display_Entity(QLatin1String(c.number), kMarch15);
        child<QPushButton>("B2")->click();
        const QList<ReportPreview *> previews = openPreviews();
        ASSERT_EQ(previews.size(), 1);
        const ReportDocument &voucher = previews.first()->document();
        ASSERT_EQ(voucher.pageCount(), 1);
        EXPECT_TRUE(voucher.pages[0].texts(ReportBand::Kind::PageHeader).contains(QString::fromUtf8(c.expected)))
            << voucher.pages[0].texts(ReportBand::Kind::PageHeader).join(QLatin1Char('|')).toStdString();
        // Closing the previews keeps the next case's single-preview assertion about its own click.
        closePreviews();
    }
}

TEST_F(EntryScreenTest, VoucherPrintsTheLinesTotalsDescriptionAndSignatures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A solid-colour image saved in the temporary directory becomes the print logo; the final loop
    // wants it as a picture item whose left edge is under 20.
    QImage logo(120, 80, QImage::Format_RGB32);
    logo.fill(QColor(30, 90, 160));
    m_context.PrnLogo = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(m_context.PrnLogo));
    {
        // The entry is registered in its own scope before the screen opens: 1250.5 debit on 111
        // and 1250.5 credit on 12345.
        EntryRegistration reg(conn(), QStringLiteral("seed"));
        reg.addLine(EntryRegistration::Buffer::New, true, Entry_Line("7", kMarch15, QStringLiteral("111"), "1250.5"));
        reg.addLine(EntryRegistration::Buffer::New, false, Entry_Line("7", kMarch15, QStringLiteral("12345"), "1250.5"));
        reg.registerNew(QStringLiteral("7"), kMarch15, QStringLiteral("تسديد فاتورة الكهرباء"));
    }
    TComplex_Entity &screen = open();
    screen.Display_Entity(QStringLiteral("7"), kMarch15);
    child<QPushButton>("B2")->click();
    ASSERT_EQ(openPreviews().size(), 1);
    const ReportDocument &voucher = openPreviews().first()->document();
    const QStringList body = voucher.pages[0].texts(ReportBand::Kind::Detail);
    // A zero amount is an empty cell: each line has one amount only.
    EXPECT_EQ(body.count(QStringLiteral("1,250.500")), 2);
    EXPECT_FALSE(body.contains(QStringLiteral("0.000")));

    const QString path = dir.filePath(QStringLiteral("voucher.pdf"));
    // Rendering to PDF checks the text actually drawn on the page, account names and signature
    // captions included, not only the band contents.
    ASSERT_TRUE(Render_Pdf(voucher, path));
    const QString text = Pdf_Text(path);
    for (const QString &wanted : {QStringLiteral("شركة الاختبار"), QStringLiteral("تاريخ القيد"), QStringLiteral("15/03/2019"),
                                  QStringLiteral("رقم المستند"), QStringLiteral("الرقم بالدليل"), QStringLiteral("صندوق"),
                                  QStringLiteral("عميل"), QStringLiteral("12345"), QStringLiteral("1,250.500"),
                                  QStringLiteral("تسديد فاتورة الكهرباء"), QStringLiteral("اعداد"), QStringLiteral("مراجعة"),
                                  QStringLiteral("اعتماد"), QStringLiteral("علي")})
        EXPECT_TRUE(text.contains(wanted)) << wanted.toStdString() << " not in:\n" << text.toStdString();
    bool logoPlaced = false;
    for (const ReportItem &item : voucher.pages[0].items)
        logoPlaced = logoPlaced || (item.kind == ReportItem::Kind::Picture && item.text == m_context.PrnLogo && item.rect.left() < 20);
    EXPECT_TRUE(logoPlaced);
}

} // namespace
