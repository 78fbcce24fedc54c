// The Consulta tab's export of the marked documents: one straight into the
// chosen folder, several zipped from the temporary folder (the zip read back
// with unzip), the DANFE through the NF-e component, the cancel and the
// failures.
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "billing/U_Faturamento.h"
#include "db/Query.h"
#include "fiscal/PastaDoTeste.h"
#include "rtl/CodePage.h"
#include "rtl/Files.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace exporta_consulta_test {

namespace fs = std::filesystem;

constexpr const char* kHoje = "TO_DATE('02/03/2026 08:00','DD/MM/YYYY HH24:MI')";
// An authorised NF-e as the tax service returns it.
const std::string kNFeAutorizada = FAT_SOURCE_DIR "/tests/xmlbinding/nfe_v400/data/nfe_autorizada.xml";

std::string N(int v) { return std::to_string(v); }

// What a program prints, run through the shell.
std::string Saida(const std::string& comando) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(comando.c_str(), "r"), ::pclose);
    if (!p) return out;
    std::array<char, 4096> b;
    for (size_t n; (n = std::fread(b.data(), 1, b.size(), p.get())) > 0;) out.append(b.data(), n);
    return out;
}

std::set<std::string> Arquivos(const fs::path& pasta) {
    std::set<std::string> r;
    for (const auto& e : fs::directory_iterator(pasta)) r.insert(e.path().filename().string());
    return r;
}

class ExportaConsulta : public testsupport::ErpTest {
protected:
    void SetUp() override {
        pasta = std::make_unique<fiscaltest::PastaDoTeste>("fat-exporta-");
        destino = pasta->caminho / "destino";
        temporaria = rtl::ExcludeTrailingPathDelimiter(rtl::PrivateTempDir());
        fs::create_directories(destino);
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) "
             "VALUES (1, 'FRIGORIFICO UM', 'FRIG')");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, "
             "ATIVAR_CONTROLE_DT_FATURAMENTO, EXPEDICAO_MANUAL_SIMPLIFICADA, TIPO_NOME_CLIENTE) "
             "VALUES (1, 0, 0, 0, 'R')");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (FORMA_FATURAMENTO) VALUES ('ROMANEIO')");
        Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, ARQUIVO_RTM) VALUES (1, 'N', '" +
             std::string(FAT_SOURCE_DIR) + "/templates/Danfe\\retrato.rtm')");
    }
    void TearDown() override {
        if (f) f->Free();
        ErpTest::TearDown();
        pasta.reset();
    }

    // An authorised outbound invoice of today with its stored document
    // (none when `xml` is null), numbered as its sequence unless `numero`
    // gives the number.
    void Nota(int seq, const std::string& chave, const char* xml, int empresa = 1, int numero = 0,
              const char* serie = "1") {
        if (xml) {
            Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, CHAVE_ACESSO, "
                 "ARQUIVO_NFE) VALUES (:ID, :EMPRESA, 'A', :CHAVE, :XML)",
                 {{"ID", rtl::Variant(double(seq * 10)), false},
                  {"EMPRESA", rtl::Variant(double(empresa)), false},
                  {"CHAVE", rtl::Variant(chave), false},
                  {"XML", rtl::Variant(std::string(xml)), false}});
        }
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
             "SERIE, ORIGEM, SITUACAO, DATA_SAIDA) VALUES (" +
             N(seq) + ", " + N(empresa) + ", " + N(numero ? numero : seq) + ", " + N(seq * 10) + ", '" + serie +
             "', 'A', 'I', TRUNC(" + kHoje + "))");
    }
    // The workspace on the Consulta tab; `todas` lists every company's
    // documents ("<Todas>", the combo's last entry).
    void Abre(bool todas = false) {
        vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
        f = F_Faturamento;
        f->Show();
        if (todas) {
            ASSERT_TRUE(erp.Ui().Select(f->combo_empresas, f->combo_empresas->UserItemCount() - 1));
        }
        erp.Ui().Act([&] { f->cbAutorizadasConsulta->SetChecked(true); });
        erp.Ui().SelectPage(f->pgcPrincipal, f->tbsConsulta);
    }
    void Marca(std::initializer_list<int> notas, int marca = 1) {
        for (int n : notas) {
            ASSERT_TRUE(f->Q_ConsultaNFe->Locate("NOTA_SAIDA", rtl::Variant(double(n)))) << n;
            f->Q_ConsultaNFe->Edit();
            f->Q_ConsultaNFe->FieldByName("SELECAO_EDOC").SetAsInteger(marca);
            f->Q_ConsultaNFe->Post();
        }
    }
    // Clicks the button with the destination folder chosen, and checks what
    // every export leaves behind.
    void Exporta(vcl::TControl* botao, const fs::path& para) {
        Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (22, 1)");
        erp.Ui().AnswerDirectory(para.string());
        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Click(botao));
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 22").AsInteger(), 0);
        EXPECT_FALSE(f->ProgressBar1->Visible());
    }
    std::string Zip(const std::string& tipo) { return (destino / ("ArquivosCompactados - " + tipo + ".zip")).string(); }

    std::unique_ptr<fiscaltest::PastaDoTeste> pasta;
    fs::path destino, temporaria;
    TF_Faturamento* f = nullptr;
};

const std::string kChave1 = "35260312345678000190550010000000011000000011";
const std::string kChave2 = "35260312345678000190550010000000021000000022";

TEST_F(ExportaConsulta, OneXmlGoesStraightIntoTheFolderInTheEncodingItDeclares) {
    Nota(1, kChave1, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NFe><xNome>AÇOUGUE SÃO JOSÉ</xNome></NFe>");
    Nota(2, kChave2, "<NFe/>");
    Abre();
    ASSERT_EQ(f->Q_ConsultaNFe->RecordCount(), 2);
    Marca({1});
    Exporta(f->btnXMLConsulta, destino);
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"XML(s) exportado(s) com sucesso!"});
    EXPECT_EQ(Arquivos(destino), std::set<std::string>{kChave1 + ".xml"});
    EXPECT_TRUE(Arquivos(temporaria).empty()) << "one document does not go through the temporary folder";
    EXPECT_EQ(rtl::ReadFileText((destino / (kChave1 + ".xml")).string()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<NFe><xNome>AÇOUGUE SÃO JOSÉ</xNome></NFe>\r\n");
    EXPECT_EQ(f->ProgressBar1->Position(), 2);
}

TEST_F(ExportaConsulta, AnXmlDeclaredInALatinCodePageIsWrittenInTheWindowsCodePage) {
    const char* xml = "<?xml version='1.0' encoding='iso-8859-1'?>\n<NFe><xNome>AÇOUGUE</xNome></NFe>";
    Nota(1, kChave1, xml);
    Abre();
    Marca({1});
    Exporta(f->btnXMLConsulta, destino);
    EXPECT_EQ(rtl::ReadFileText((destino / (kChave1 + ".xml")).string()),
              rtl::ToAnsi("<?xml version='1.0' encoding='iso-8859-1'?>\r\n<NFe><xNome>AÇOUGUE</xNome></NFe>\r\n"));
}

TEST_F(ExportaConsulta, SeveralXmlAreZippedFromTheTemporaryFolder) {
    Nota(1, kChave1, "<NFe>1</NFe>");
    Nota(2, kChave2, "<NFe>2</NFe>");
    Nota(3, "", nullptr);  // its document is not stored: skipped
    Nota(4, "35260312345678000190550010000000041000000044", "<NFe>4</NFe>");  // not marked
    Abre();
    Marca({1, 2, 3});
    rtl::WriteFileText(Zip("XML"), "an older zip of the same name");
    Exporta(f->btnXMLConsulta, destino);
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"XML(s) exportado(s) com sucesso!"});
    EXPECT_EQ(Arquivos(destino), std::set<std::string>{"ArquivosCompactados - XML.zip"});
    EXPECT_EQ(Saida("unzip -Z1 '" + Zip("XML") + "'"), kChave1 + ".xml\n" + kChave2 + ".xml\n");
    EXPECT_EQ(Saida("unzip -p '" + Zip("XML") + "' " + kChave2 + ".xml"), "<NFe>2</NFe>\r\n");
    EXPECT_EQ(Saida("unzip -tqq '" + Zip("XML") + "' && echo ok"), "ok\n");
    // The files packed stay in the program's own temporary folder, none in the shared one.
    EXPECT_EQ(Arquivos(temporaria), (std::set<std::string>{kChave1 + ".xml", kChave2 + ".xml"}));
    EXPECT_EQ(Arquivos(pasta->caminho / "tmp"), std::set<std::string>{temporaria.filename().string()});
}

// One number in two companies and in two series of one company: inverting
// the ticks flips each row's own document, so the export takes the two that
// were not ticked and leaves the one that was.
TEST_F(ExportaConsulta, InvertingTheTicksFlipsEachDocumentOfARepeatedNumber) {
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) "
         "VALUES (2, 'FRIGORIFICO DOIS', 'FRIG')");
    const std::string kChave9002 = "35260398765432000190550010000012341000090022";
    const std::string kChave9003 = "35260312345678000190550020000012341000090033";
    Nota(9001, kChave1, "<NFe>9001</NFe>", 1, 1234, "1");
    Nota(9002, kChave9002, "<NFe>9002</NFe>", 2, 1234, "1");
    Nota(9003, kChave9003, "<NFe>9003</NFe>", 1, 1234, "2");
    Abre(true);
    ASSERT_EQ(f->Q_ConsultaNFe->RecordCount(), 3);
    // The clerk ticks the row of company 1's series 1.
    vcl::TcxGridDBTableView* v = f->cxDBTConsulta;
    int linha = -1;
    for (int r = 0; r < int(v->RowRecords().size()); ++r)
        if (v->Record(r).Values(f->idNotaFiscalConsulta->Index()).AsFloat() == 90010) linha = r;
    ASSERT_GE(linha, 0);
    ASSERT_TRUE(erp.Ui().ClickGridCell(v, linha, f->cxDBTConsultaSELECAO_EDOC));
    ASSERT_EQ(f->ContaNotasMarcadas(), 1);

    ASSERT_TRUE(erp.Ui().Click(f->btnInverterSelecaoConsulta));
    std::map<int, int> marcas;
    for (f->Q_ConsultaNFe->First(); !f->Q_ConsultaNFe->Eof(); f->Q_ConsultaNFe->Next())
        marcas[f->Q_ConsultaNFe->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsInteger()] =
            f->Q_ConsultaNFe->FieldByName("SELECAO_EDOC").AsInteger();
    EXPECT_EQ(marcas, (std::map<int, int>{{9001, 0}, {9002, 1}, {9003, 1}}));

    Exporta(f->btnXMLConsulta, destino);
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"XML(s) exportado(s) com sucesso!"});
    std::set<std::string> zipados;
    std::istringstream lista(Saida("unzip -Z1 '" + Zip("XML") + "'"));
    for (std::string nome; std::getline(lista, nome);) zipados.insert(nome);
    EXPECT_EQ(zipados, (std::set<std::string>{kChave9002 + ".xml", kChave9003 + ".xml"}));
}

// Among three marked notes, a denied one (it never has an XML) and one
// whose XML the manager could not fetch (the two blanks stored for it): no
// file or zip entry for either, the clerk is told which notes have no XML
// and no success is said; the third is exported. Without the third, or one
// of them marked alone, nothing at all is written.
TEST_F(ExportaConsulta, ANoteWithoutItsXmlIsNamedInsteadOfAnEmptyFile) {
    const std::string kChave3 = "35260312345678000190550010000000031000000033";
    Nota(1, kChave1, "<NFe>1</NFe>");
    Nota(2, kChave2, "  ");
    Nota(3, kChave3, "");
    Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE(30); END;");
    Abre();
    erp.Ui().Act([&] { f->cbDenegadasConsulta->SetChecked(true); });
    ASSERT_EQ(f->Q_ConsultaNFe->RecordCount(), 3);
    const std::string semXml2 = "Problemas ao exportar XML! NFe 2 chave " + kChave2 + " sem XML gravado.";
    const std::string semXml3 = "Problemas ao exportar XML! NFe 3 chave " + kChave3 + " sem XML gravado.";

    Marca({1, 2, 3});
    Exporta(f->btnXMLConsulta, destino);
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{semXml2 + "\r\n" + semXml3});
    EXPECT_EQ(Saida("unzip -Z1 '" + Zip("XML") + "'"), kChave1 + ".xml\n");
    EXPECT_EQ(Arquivos(temporaria), std::set<std::string>{kChave1 + ".xml"});

    // Only the two without XML: not even an empty zip.
    fs::remove(Zip("XML"));
    Marca({1}, 0);
    Exporta(f->btnXMLConsulta, destino);
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{semXml2 + "\r\n" + semXml3});
    EXPECT_TRUE(Arquivos(destino).empty());

    Marca({3}, 0);
    Exporta(f->btnXMLConsulta, destino);
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{semXml2});
    EXPECT_TRUE(Arquivos(destino).empty());
}

TEST_F(ExportaConsulta, NothingMarkedOrTheFolderCancelledWritesNothing) {
    Nota(1, kChave1, "<NFe/>");
    Abre();
    erp.Ui().ClearLog();
    ASSERT_TRUE(erp.Ui().Click(f->cxButton7));
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Selecione ao menos uma nota para continuar."});

    Marca({1});
    Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (22, 1)");
    erp.Ui().CancelDirectory();
    erp.Ui().ClearLog();
    ASSERT_TRUE(erp.Ui().Click(f->btnXMLConsulta));
    EXPECT_TRUE(erp.Ui().Texts().empty());
    EXPECT_TRUE(Arquivos(destino).empty());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 22").AsInteger(), 0);
}

TEST_F(ExportaConsulta, TheDanfeOfOneAndOfSeveralDocuments) {
    const std::string xml = rtl::ReadFileText(kNFeAutorizada);
    Nota(1, kChave1, xml.c_str());
    Nota(2, kChave2, xml.c_str());
    Abre();
    Marca({1});
    Exporta(f->cxButton7, destino);
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Danfe(s) exportado(s) com sucesso!"});
    EXPECT_EQ(rtl::ReadFileText((destino / (kChave1 + ".pdf")).string()).substr(0, 5), "%PDF-");

    fs::remove(destino / (kChave1 + ".pdf"));
    Marca({2});
    Exporta(f->cxButton7, destino);
    EXPECT_EQ(Arquivos(destino), std::set<std::string>{"ArquivosCompactados - Danfe.zip"});
    EXPECT_EQ(Saida("unzip -Z1 '" + Zip("Danfe") + "'"), kChave1 + ".pdf\n" + kChave2 + ".pdf\n");
    EXPECT_EQ(Saida("unzip -p '" + Zip("Danfe") + "' " + kChave1 + ".pdf | head -c 5"), "%PDF-");
}

TEST_F(ExportaConsulta, AFailureEndsTheExportAndKeepsWhatWasWritten) {
    Nota(1, kChave1, rtl::ReadFileText(kNFeAutorizada).c_str());
    Nota(2, kChave2, "<NFe>not a document</NFe>");
    Abre();
    Marca({1, 2});
    Exporta(f->cxButton7, destino);
    ASSERT_EQ(erp.Ui().Texts().size(), 1u);
    EXPECT_EQ(erp.Ui().Texts()[0].rfind(" Falha ao obter a DANFE da NFe!\r", 0), 0u) << erp.Ui().Texts()[0];
    EXPECT_FALSE(erp.Ui().Shown("exportado(s) com sucesso"));
    EXPECT_EQ(Saida("unzip -Z1 '" + Zip("Danfe") + "'"), kChave1 + ".pdf\n") << "the zip keeps its first entry";

    // A folder that cannot be written: the system's message, nothing more.
    Exporta(f->btnXMLConsulta, destino / "nao" / "existe");
    ASSERT_EQ(erp.Ui().Texts().size(), 1u);
    EXPECT_NE(erp.Ui().Texts()[0].find("nao/existe"), std::string::npos) << erp.Ui().Texts()[0];
}

// Key list 22 that cannot be emptied (the stand-in refuses the delete): the
// error is shown after an export that ended normally, cancelled or done; an
// export that failed shows its own error. Either way the program goes on.
TEST_F(ExportaConsulta, AKeyListThatCannotBeEmptiedIsShownUnlessTheExportFailedFirst) {
    Nota(1, kChave1, "<NFe/>");
    Abre();
    Marca({1});
    Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (22, 1)");
    Exec("CREATE TRIGGER KORVA.TRG_LISTA_22 BEFORE DELETE ON KORVA.CLAUSULA_IN FOR EACH ROW "
         "BEGIN IF :OLD.CHAVE = 22 THEN RAISE_APPLICATION_ERROR(-20022, 'Lista 22 em uso'); END IF; END;");
    const std::string recusa = "Lista 22 em uso";
    struct Caso {
        const char* nome;
        const char* pasta;  // none: the folder dialog cancelled
        std::vector<std::string> mostrados;
    };
    for (const Caso& c : {
             Caso{"cancelled", nullptr, {recusa}},
             Caso{"done", "destino", {"XML(s) exportado(s) com sucesso!", recusa}},
             Caso{"failed", "destino/nao/existe", {"nao/existe"}},
         }) {
        if (c.pasta)
            erp.Ui().AnswerDirectory((pasta->caminho / c.pasta).string());
        else
            erp.Ui().CancelDirectory();
        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Click(f->btnXMLConsulta)) << c.nome;
        const std::vector<std::string> textos = erp.Ui().Texts();
        ASSERT_EQ(textos.size(), c.mostrados.size()) << c.nome << ": " << (textos.empty() ? "" : textos.back());
        for (size_t i = 0; i < textos.size(); ++i) {
            EXPECT_NE(textos[i].find(c.mostrados[i]), std::string::npos) << c.nome << ": " << textos[i];
        }
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 22").AsInteger(), 1) << c.nome;
        EXPECT_FALSE(f->ProgressBar1->Visible()) << c.nome;
    }
}

}  // namespace exporta_consulta_test
