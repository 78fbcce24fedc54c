// A picture shown from a blob field: JPEG logos read their size from the
// header, a null field shows nothing, bytes that are no JPEG are refused;
// HEXTORAW writes such blobs from SQL.
#include <string>

#include <gtest/gtest.h>

#include "db/db.h"
#include "support/ErpFixture.h"
#include "vcl/Builder.h"
#include "vcl/Forms.h"
#include "vcl/Jpeg.h"
#include "vcl/cxDBEdit.h"

namespace {

// The header of a 3 x 2 JPEG: quantisation table, frame and scan.
std::string JpegHex() {
    std::string h = "FFD8FFDB004300";
    for (int i = 0; i < 64; ++i) h += "01";
    return h + "FFC0000B080002000301011100FFDA0008010100003F000000FFD9";
}

class DBImageTest : public testsupport::ErpTest {};

TEST_F(DBImageTest, TheLogoFollowsTheRecord) {
    Exec("CREATE TABLE T_LOGO (CODIGO NUMBER(3), LOGO BLOB)");
    Exec("INSERT INTO T_LOGO VALUES (1, HEXTORAW('" + JpegHex() + "'))");
    Exec("INSERT INTO T_LOGO VALUES (2, NULL)");
    Exec("INSERT INTO T_LOGO VALUES (3, HEXTORAW('89504E47'))");
    auto* form = vcl::CreateForm<vcl::TForm>(nullptr);
    rtl::TFreeOnExit<vcl::TForm> libera(form);
    auto* q = vcl::Make<db::TQuery>(form, "Q_Logo").Get();
    q->SetDatabaseName("Data_Base");
    q->SQL().SetText("select * from T_LOGO order by CODIGO");
    auto* ds = vcl::Make<db::TDataSource>(form, "DS_Logo").Get();
    ds->SetDataSet(q);
    auto* img = vcl::Make<vcl::TcxDBImage>(form, form, "imgLogo").Get();
    img->DataBinding.SetDataSource(ds);
    img->DataBinding.SetDataField("LOGO");

    q->Open();
    EXPECT_EQ(img->Picture().Width, 3);
    EXPECT_EQ(img->Picture().Height, 2);
    EXPECT_EQ(img->Picture().Data.size(), JpegHex().size() / 2);
    q->Next();
    EXPECT_TRUE(img->Picture().Empty());
    EXPECT_THROW(q->Next(), vcl::EInvalidGraphic);
    q->Close();
    EXPECT_TRUE(img->Picture().Empty());
}

TEST_F(DBImageTest, HexToRawSpellsBytes) {
    const rtl::Bytes b = Scalar("SELECT HEXTORAW('00ff7A') FROM DUAL").AsBytes();
    EXPECT_EQ(b, (rtl::Bytes{0x00, 0xFF, 0x7A}));
    EXPECT_TRUE(Scalar("SELECT HEXTORAW(NULL) FROM DUAL").IsNullOrEmpty());
    for (const char* ruim : {"ABC", "ZZ"}) {
        try {
            Scalar(std::string("SELECT HEXTORAW('") + ruim + "') FROM DUAL");
            ADD_FAILURE() << ruim;
        } catch (const rtl::Exception& e) {
            EXPECT_NE(std::string(e.Message()).find("ORA-01465"), std::string::npos) << e.Message();
        }
    }
    vcl::TJPEGImage jpeg;
    EXPECT_THROW(jpeg.LoadFromBytes({0xFF, 0xD8, 0x00, 0x00}), vcl::EInvalidGraphic);
    EXPECT_TRUE(jpeg.Empty());
}

}  // namespace
