// The import tab's queue of received documents: the list of every company
// with the selected tax number, its colours, the selection rules, ignoring a
// document and the manual import of XML files.
#include <algorithm>
#include <map>
#include <set>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "LarguraColunas.h"
#include "NotaEntradaFixture.h"
#include "edoc/AccessKey.h"
#include "foundation/detail/Programas.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/xmlimport/ServidorXML.h"
#include "inbound/xmlimport/U_HistoricoManifesto.h"
#include "inbound/xmlimport/U_Nota_Entrada_ExportarXml.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xmlimport/U_Notas_Destinadas_Mde.h"
#include "vcl/DBCtrls.h"
#include "SefazFixture.h"
#include "rtl/DateTime.h"
#include "db/Fields.h"
#include "rtl/Files.h"
#include "vcl/ComCtrls.h"
#include "vcl/GridCommon.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace fila_xml_teste {

namespace fs = std::filesystem;
using inbound_test::Workspace;

constexpr const char* kEmpresa = "11111111000111";  // company 1 (and 3)
constexpr const char* kFornecedor = "22222222000122";
// The blue line of a forced download that found only the summary.
constexpr const char* kSoResumo =
    "Xml completo ainda não disponível, caso a chave não possua um manifesto de ciência execute-o novamente e aguarde "
    "até a Sefaz disponibilizar o arquivo completo.";

// A key of 44 digits ending in the number given.
std::string Chave(int n) {
    std::string s = std::to_string(n);
    return "3526032222222200012255001" + std::string(19 - s.size(), '0') + s;
}

std::string NFe(const std::string& chave, const std::string& destinatario) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
           "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe Id=\"NFe" + chave +
           "\" versao=\"4.00\"><ide><serie>1</serie><nNF>4567</nNF><dhEmi>2026-03-01T10:15:30-03:00</dhEmi></ide>"
           "<emit><CNPJ>" + std::string(kFornecedor) + "</CNPJ><xNome>FORNECEDOR A LTDA</xNome></emit><dest><CNPJ>" +
           destinatario + "</CNPJ></dest><total><ICMSTot><vNF>1234.56</vNF></ICMSTot></total></infNFe></NFe>"
           "<protNFe versao=\"4.00\"><infProt><chNFe>" + chave + "</chNFe><cStat>100</cStat></infProt></protNFe></nfeProc>";
}

// A CT-e whose service taker is the role `toma`; `partes` gives the tax
// number of rem, exped, receb and dest in order.
std::string CTe(const std::string& chave, const std::string& toma, const std::vector<std::string>& partes) {
    const char* papeis[] = {"rem", "exped", "receb", "dest"};
    std::string grupos;
    for (size_t i = 0; i < partes.size(); ++i)
        grupos += std::string("<") + papeis[i] + "><CNPJ>" + partes[i] + "</CNPJ></" + papeis[i] + ">";
    return "<?xml version=\"1.0\"?><cteProc versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe><infCte "
           "versao=\"3.00\"><ide><serie>2</serie><nCT>77</nCT><dhEmi>2026-03-02T08:00:00-03:00</dhEmi>" +
           (toma.empty() ? std::string() : "<toma3><toma>" + toma + "</toma></toma3>") +
           "</ide><emit><CNPJ>" + kFornecedor + "</CNPJ><xNome>TRANSPORTES A</xNome></emit>" + grupos +
           "<vPrest><vTPrest>350.00</vTPrest></vPrest></infCte></CTe><protCTe versao=\"3.00\"><infProt><chCTe>" + chave +
           "</chCTe></infProt></protCTe></cteProc>";
}

// A CT-e taken by another party than the four, in its own group toma4
// with its tax number (`documento` "CNPJ" or "CPF").
std::string CTeToma4(const std::string& chave, const std::string& documento, const std::string& tomador,
                     const std::vector<std::string>& partes) {
    std::string xml = CTe(chave, "", partes);
    const std::string fim = "</dhEmi>";
    xml.insert(xml.find(fim) + fim.size(), "<toma4><toma>4</toma><" + documento + ">" + tomador + "</" + documento +
                                               "><xNome>TOMADOR</xNome></toma4>");
    return xml;
}

class Fila : public Workspace {
protected:
    fs::path pasta;

    void SetUp() override {
        Workspace::SetUp();
        pasta = fs::temp_directory_path() / ("fila_xml_" + std::to_string(::getpid()));
        fs::remove_all(pasta);
        fs::create_directories(pasta);
        // A second company code under company 1's tax number, and another firm.
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CGC, ID_PAIS) VALUES "
             "(3, 'FRIGORIFICO UM FILIAL', 'SP', '11.111.111/0001-11', 1)");
    }
    void TearDown() override {
        Workspace::TearDown();
        fs::remove_all(pasta);
    }

    // A row of the distribution download (written outside the module).
    void Distribuida(int id, int empresa, const std::string& chave, const std::string& situacao,
                     const std::string& xml, const std::string& ciencia, const char* especie = "NFE") {
        Exec("INSERT INTO KORVA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, NSU, HANDLE, CHAVE, "
             "DHEMI, TIPO_CONSULTA, SERIE, NNF, VALOR_TOTAL, CNPJ_EMITENTE, SITUACAO_NFE, CIENCIAOPERACAO_CONFIRMADA, "
             "XML_DOWNLOAD, XML_EXPORTADO, ARQUIVO_XML_INVALIDO, ORIGEM_XML) VALUES (" +
             std::to_string(id) + ", " + std::to_string(empresa) + ", " + std::to_string(id) + ", 'h" +
             std::to_string(id) + "', '" + chave + "', SYSDATE, '" + especie + "', 1, " + std::to_string(id) +
             ", 10.5, '" + kFornecedor + "', '" + situacao + "', '" + ciencia + "', '" + xml + "', '" + xml +
             "', 'N', 'A')");
    }
    void Evento(int id, const std::string& chave, const std::string& evento) {
        Exec("INSERT INTO KORVA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO) VALUES (" +
             std::to_string(id) + ", '" + chave + "', '" + evento + "')");
    }
    std::string Arquivo(const std::string& nome, const std::string& texto) {
        const std::string p = (pasta / nome).string();
        rtl::WriteFileText(p, texto);
        return p;
    }
    TF_Nota_Entrada_Novo* AbreFila() {
        Abre();
        f->pgPrincipal->SetActivePage(f->tsImportacaoXML);
        ui().Click(f->btnLocaliza);
        return f;
    }
    db::TQuery& Fq() { return *f->Q_ImportaXML; }
    std::vector<std::string> Chaves() {
        std::vector<std::string> r;
        for (Fq().First(); !Fq().Eof(); Fq().Next()) r.push_back(Fq().FieldByName("CHAVE").AsString());
        return r;
    }
    int Linha(const std::string& chave) {
        EXPECT_TRUE(Fq().Locate("CHAVE", rtl::Variant(chave))) << chave;
        return f->view_ImportacaoXml->DataController.GetRowIndexByRecordIndex(Fq().RecNo() - 1);
    }
    std::vector<std::string> Log() {
        std::vector<std::string> r;
        for (int i = 0; i < f->redtResultado->Lines.Count(); ++i) r.push_back(f->redtResultado->Lines[i]);
        return r;
    }
};

TEST_F(Fila, ListsEveryCompanyOfTheTaxNumberInItsColours) {
    struct Caso {
        int id;
        const char *situacao, *xml, *ciencia, *origem;
        std::vector<const char*> eventos;
        vcl::TColor cor;
        bool riscada;
    };
    const vcl::TColor vermelho = 0x0000FF, verde = 0x008000, azul = 0xFF0000;
    const std::vector<Caso> casos = {
        {1, "AUTORIZADA", "N", "N", "A", {}, vermelho, false},                  // pending
        {2, "AUTORIZADA", "N", "S", "A", {"2"}, vcl::clFuchsia, false},         // awareness
        {3, "AUTORIZADA", "N", "S", "A", {"2", "1"}, verde, false},             // confirmed: the last event counts
        {4, "AUTORIZADA", "N", "S", "A", {"OR"}, vcl::clBlack, false},          // not performed
        {5, "AUTORIZADA", "S", "S", "A", {"2"}, azul, false},                   // downloaded
        {6, "AUTORIZADA", "S", "S", "M", {}, vcl::clTeal, false},               // manual, whatever its flags
        {7, "AUTORIZADA", "N", "N", "A", {"2"}, vermelho, false},               // manifested, awareness not confirmed
        {8, "AUTORIZADA", "N", "S", "A", {"X"}, vcl::clBlack, false},           // no rule: black
        {9, "CANCELADA", "S", "S", "M", {}, vcl::clBlack, true},                // not authorised: struck out
    };
    int evento = 1;
    for (const Caso& c : casos) {
        Distribuida(c.id, c.id % 2 ? 1 : 3, Chave(c.id), c.situacao, c.xml, c.ciencia);
        Exec("UPDATE KORVA_FIS.MDE_CONSULTARETORNO SET ORIGEM_XML = '" + std::string(c.origem) +
             "' WHERE ID_MDECONSULTARETORNO = " + std::to_string(c.id));
        for (const char* e : c.eventos) Evento(evento++, Chave(c.id), e);
    }
    // Not listed: another firm's document, one with its inbound note, one ignored.
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CGC, ID_PAIS) VALUES "
         "(4, 'OUTRA FIRMA', 'SP', '55.555.555/0001-55', 1)");
    Distribuida(20, 4, Chave(20), "AUTORIZADA", "N", "N");
    Distribuida(21, 1, Chave(21), "AUTORIZADA", "N", "N");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CHAVE_ACESSO_NFE) VALUES "
         "(9001, 1, '" + Chave(21) + "')");
    Distribuida(22, 1, Chave(22), "AUTORIZADA", "N", "N");
    Exec("UPDATE KORVA_FIS.MDE_CONSULTARETORNO SET IGNORAR_IMPORTACAO = 1 WHERE ID_MDECONSULTARETORNO = 22");

    AbreFila();
    std::vector<std::string> esperadas;
    for (int id = 9; id >= 1; --id) esperadas.push_back(Chave(id));  // newest queue id first
    EXPECT_EQ(Chaves(), esperadas);

    ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(Chave(3))));
    EXPECT_EQ(Fq().FieldByName("MDE").AsString(), "Sim/Confirmado");
    EXPECT_EQ(Fq().FieldByName("MDEDESCRICAO").AsString(), "Confirmação da Operação");
    EXPECT_EQ(Fq().FieldByName("NOMEEMITENTE").AsString(), "FORNECEDOR A LTDA");
    EXPECT_EQ(Fq().FieldByName("NSU_COMPLETO").AsString(), "000000000000003");
    ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(Chave(1))));
    EXPECT_EQ(Fq().FieldByName("MDE").AsString(), "Não");

    auto* coluna = f->view_ImportacaoXml->GetColumnByFieldName("CHAVE");
    Fq().Locate("CHAVE", rtl::Variant(Chave(9)));  // the selected row is white on navy
    for (const Caso& c : casos) {
        if (c.id == 9) continue;
        const int linha = Linha(Chave(c.id));
        Fq().Locate("CHAVE", rtl::Variant(Chave(9)));
        const vcl::TGridCellLook l = f->view_ImportacaoXml->DrawCell(linha, coluna);
        EXPECT_EQ(l.FontColor, c.cor) << c.id;
        EXPECT_FALSE(l.FontStyle.Contains(vcl::fsStrikeOut)) << c.id;
    }
    const int cancelada = Linha(Chave(9));
    Fq().Locate("CHAVE", rtl::Variant(Chave(1)));
    EXPECT_TRUE(f->view_ImportacaoXml->DrawCell(cancelada, coluna).FontStyle.Contains(vcl::fsStrikeOut));
    const int um = Linha(Chave(1));
    const vcl::TGridCellLook selecionada = f->view_ImportacaoXml->DrawCell(um, coluna);
    EXPECT_EQ(selecionada.FontColor, vcl::clWhite);
    EXPECT_EQ(selecionada.Color, vcl::TColor(0x800000));

    // The history button only on manifested rows.
    EXPECT_EQ(f->view_ImportacaoXml->CellProperties(Linha(Chave(2)), f->view_ImportacaoXmlMdeDescricao),
              &f->cxEditRepository1ButtonItem1->Properties);
    EXPECT_EQ(f->view_ImportacaoXml->CellButtonHint(Linha(Chave(2)), f->view_ImportacaoXmlMdeDescricao),
              "Histórico de Manifesto");
    EXPECT_NE(f->view_ImportacaoXml->CellProperties(Linha(Chave(1)), f->view_ImportacaoXmlMdeDescricao),
              &f->cxEditRepository1ButtonItem1->Properties);
    // The manifest cell tells of its details on every row; the other cells have no hint.
    for (int id : {1, 2})
        EXPECT_EQ(f->view_ImportacaoXml->CellHint(Linha(Chave(id)), f->view_ImportacaoXmlMdeDescricao),
                  "Clique aqui para visualizar os Detalhes da Manifestação");
    EXPECT_EQ(f->view_ImportacaoXml->CellHint(Linha(Chave(2)), coluna), "");
}

TEST_F(Fila, TheQueueStandsUnderTheIssuersBand) {
    AbreFila();
    ASSERT_EQ(f->view_ImportacaoXml->Bands.Count(), 1);
    EXPECT_EQ(f->view_ImportacaoXml->Bands[0]->Caption, "Emitente");
    EXPECT_EQ(f->view_ImportacaoXml->VisibleColumns().front(), f->view_ImportacaoXmlCheck);
}

// The period searched is the one the boxes show: a date typed and not yet
// left counts for "&Localiza"; a text that is no date stops the search with
// its message, the box back to its date and the queue as it was.
TEST_F(Fila, TheSearchTakesTheDateTypedInThePeriodBox) {
    using V = std::vector<std::string>;
    Distribuida(1, 1, Chave(1), "AUTORIZADA", "N", "N");  // issued today
    Distribuida(2, 1, Chave(2), "AUTORIZADA", "N", "N");
    Exec("UPDATE KORVA_FIS.MDE_CONSULTARETORNO SET DHEMI = TIMESTAMP '2026-02-10 09:00:00' "
         "WHERE ID_MDECONSULTARETORNO = 2");
    AbreFila();
    ASSERT_EQ(Chaves(), V{Chave(1)});

    // Listed by queue id, the newest first.
    ui().Type(f->cxDataInicial, "10022026");
    ASSERT_EQ(f->ActiveControl(), f->cxDataInicial);
    ui().Click(f->btnLocaliza);
    EXPECT_TRUE(ui().Texts().empty());
    EXPECT_EQ(f->cxDataInicial->Text(), "10/02/2026");
    EXPECT_EQ(Chaves(), (V{Chave(2), Chave(1)}));

    // A document arrives; a search under a refused date would list it.
    Distribuida(3, 1, Chave(3), "AUTORIZADA", "N", "N");
    ui().ClearLog();
    ui().Type(f->cxDataInicial, "31022026");
    ui().Click(f->btnLocaliza);
    EXPECT_EQ(ui().Texts(), V{"'31022026' não é uma data válida."});
    EXPECT_EQ(f->cxDataInicial->Text(), "10/02/2026");
    EXPECT_EQ(f->ActiveControl(), f->cxDataInicial);
    EXPECT_EQ(Chaves(), (V{Chave(2), Chave(1)}));

    // The next keys type over the date shown.
    ui().ClearLog();
    ui().Type(f->cxDataInicial, "01032026");
    ui().Click(f->btnLocaliza);
    EXPECT_TRUE(ui().Texts().empty());
    EXPECT_EQ(Chaves(), (V{Chave(3), Chave(1)}));
}

TEST_F(Fila, IgnoreAndUndoAskFirst) {
    Distribuida(1, 1, Chave(1), "AUTORIZADA", "N", "N");
    Distribuida(2, 1, Chave(2), "AUTORIZADA", "N", "N");
    AbreFila();
    EXPECT_EQ(f->btnIgnorarImportacao->Hint, "Marcar documento como \"Importação de XML ignorada\"");
    ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(Chave(1))));
    ui().Answer(vcl::mrNo);
    ui().Click(f->btnIgnorarImportacao);
    EXPECT_TRUE(ui().Shown("Deseja realmente marcar esse documento como \"Importação de XML ignorada\"?"));
    EXPECT_EQ(Chaves().size(), 2u);

    ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(Chave(1))));
    ui().Answer(vcl::mrYes);
    ui().Click(f->btnIgnorarImportacao);
    EXPECT_EQ(Chaves(), std::vector<std::string>{Chave(2)});
    EXPECT_EQ(Scalar("SELECT IGNORAR_IMPORTACAO FROM KORVA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = 1")
                  .AsInteger(), 1);

    // The box lists the ignored ones and offers the undo.
    ui().Click(f->cbExibiDocumentosImportacaoXmllgnorada);
    EXPECT_EQ(Chaves(), std::vector<std::string>{Chave(1)});
    EXPECT_TRUE(f->btnDesfazerIgnorarImportacao->Visible());
    EXPECT_FALSE(f->btnIgnorarImportacao->Visible());
    ui().Answer(vcl::mrYes);
    ui().Click(f->btnDesfazerIgnorarImportacao);
    EXPECT_TRUE(ui().Shown("Deseja realmente desmarcar esse documento como \"Importação de XML ignorada\"?"));
    EXPECT_TRUE(Chaves().empty());
    ui().Click(f->cbExibiDocumentosImportacaoXmllgnorada);
    EXPECT_EQ(Chaves().size(), 2u);
}

TEST_F(Fila, SelectionRefusesMixingKinds) {
    Distribuida(1, 1, Chave(1), "AUTORIZADA", "N", "N", "NFE");
    Distribuida(2, 1, Chave(2), "CANCELADA", "N", "N", "NFE");
    Distribuida(3, 1, Chave(3), "AUTORIZADA", "N", "N", "CTE");
    AbreFila();
    auto* v = f->view_ImportacaoXml;
    auto marca = [&](int id) {
        v->FocusRow(Linha(Chave(id)));
        v->SetFocusedColumn(f->view_ImportacaoXmlCheck);
        ASSERT_TRUE(v->ToggleFocusedCheck());
    };
    marca(1);
    marca(2);
    EXPECT_EQ(f->contaSelecionadas(), 2);
    EXPECT_EQ(f->contaSelecionadasAutorizadas(), 1);
    marca(3);  // a CT-e beside NF-e: unchecked again
    EXPECT_EQ(Log(), std::vector<std::string>{"Não é permitido selecionar NF-e e CTe simultaneamente!"});
    EXPECT_EQ(Fq().FieldByName("check").AsInteger(), 0);
    EXPECT_EQ(f->contaSelecionadas(), 2);

    // Inverting and the two buttons keep the current row.
    ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(Chave(2))));
    ui().Click(f->b_InverterSelecao);
    EXPECT_EQ(f->contaSelecionadas(), 1);
    EXPECT_EQ(Fq().FieldByName("CHAVE").AsString(), Chave(2));
    EXPECT_FALSE(Fq().ControlsDisabled());
    ui().Click(f->b_SelecionarTodos);
    EXPECT_EQ(f->contaSelecionadas(), 3);
    ui().Click(f->b_DesmarcarTodos);
    EXPECT_EQ(f->contaSelecionadas(), 0);
    EXPECT_EQ(Fq().FieldByName("CHAVE").AsString(), Chave(2));
}

TEST_F(Fila, TakerOfTheDocument) {
    const std::string outro = "99999999000199";
    struct Caso {
        std::string xml, especie, esperado;
    };
    const std::vector<Caso> casos = {
        {NFe(Chave(1), kEmpresa), "NFe", kEmpresa},
        {CTe(Chave(2), "", {kEmpresa, outro, outro, outro}), "CTe", kEmpresa},  // no toma3: the sender
        {CTe(Chave(2), "0", {kEmpresa, outro, outro, outro}), "CTe", kEmpresa},
        {CTe(Chave(2), "1", {outro, kEmpresa, outro, outro}), "CTe", kEmpresa},
        {CTe(Chave(2), "2", {outro, outro, kEmpresa, outro}), "CTe", kEmpresa},
        {CTe(Chave(2), "3", {outro, outro, outro, kEmpresa}), "CTe", kEmpresa},
        {CTe(Chave(2), "1", {kEmpresa}), "CTe", ""},  // the dispatcher missing
        {CTe(Chave(2), "4", {kEmpresa, kEmpresa, kEmpresa, kEmpresa}), "CTe", ""},
        // The layouts before 3.00 name the group toma03.
        {std::regex_replace(CTe(Chave(2), "3", {outro, outro, outro, kEmpresa}), std::regex("toma3>"), "toma03>"), "CTe",
         kEmpresa},
        // Another party takes it: its own number, not the sender's.
        {CTeToma4(Chave(2), "CNPJ", kEmpresa, {outro, outro, outro, outro}), "CTe", kEmpresa},
        {CTeToma4(Chave(2), "CNPJ", outro, {kEmpresa, kEmpresa, kEmpresa, kEmpresa}), "CTe", outro},
        {CTeToma4(Chave(2), "CPF", "12345678909", {kEmpresa}), "CTe", "12345678909"},
        {"<a><b/>", "NFe", ""},
    };
    f = new TF_Nota_Entrada_Novo(nullptr);
    for (const Caso& c : casos) EXPECT_EQ(f->retornaCNPJTomador(c.xml, c.especie), c.esperado) << c.xml;
    // A CT-e naming no taker is refused even for a company registered
    // without its number.
    EXPECT_NE(xmlimport_detail::RecusaDoTomador(CTe(Chave(2), "1", {kEmpresa}), "CTe", "", Chave(2)), "");
    EXPECT_EQ(xmlimport_detail::RecusaDoTomador(CTe(Chave(2), "0", {kEmpresa}), "CTe", kEmpresa, Chave(2)), "");
}

TEST_F(Fila, ManualImportOfSeveralFiles) {
    // A distribution row without its XML yet; a key already noted.
    Distribuida(50, 1, Chave(5), "AUTORIZADA", "N", "N");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CHAVE_ACESSO_NFE) VALUES "
         "(9001, 1, '" + Chave(6) + "')");
    const std::string outro = "99999999000199";
    const std::vector<std::string> arquivos = {
        Arquivo("a.xml", NFe(Chave(1), kEmpresa)),
        Arquivo("b.xml", CTe(Chave(2), "1", {outro, kEmpresa, outro, outro})),  // taken by the dispatcher
        Arquivo("c.xml", CTe(Chave(3), "1", {kEmpresa, outro, outro, outro})),  // the taker is another
        Arquivo("d.xml", NFe(Chave(5), kEmpresa)),                              // joins the distribution row
        Arquivo("e.xml", NFe(Chave(6), kEmpresa)),                              // has its inbound note
        Arquivo("f.xml", NFe(Chave(1), kEmpresa)),                              // already downloaded
        Arquivo("g.xml", NFe("3526", kEmpresa)),                                // no key of 44 digits
        Arquivo("h.xml", "<!DOCTYPE nfeProc [<!ENTITY x \"y\">]>" + NFe(Chave(8), kEmpresa)),
        Arquivo("i.xml", CTeToma4(Chave(9), "CNPJ", kEmpresa, {outro, outro, outro, outro})),  // taken through toma4
        Arquivo("j.xml", CTeToma4(Chave(10), "CNPJ", outro, {kEmpresa, outro, outro, outro})),  // a third party's
    };
    // Company 3 shares company 1's tax number: new rows go to the smaller code.
    Abre();
    f->Combo_Empresa->SetKeyValue(3);
    f->pgPrincipal->SetActivePage(f->tsImportacaoXML);
    ui().Click(f->btnLocaliza);
    f->redtResultado->Lines.Add("linha anterior");
    ui().AnswerFiles(arquivos);
    ui().ClearLog();
    ui().Click(f->btnImportarManual);
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "linha anterior",
                         "Importada a chave " + Chave(1) + "com sucesso",
                         "Importada a chave " + Chave(2) + "com sucesso",
                         "Não é permitido importar a chave " + Chave(3) + " Tomador diferente da empresa selecionada",
                         "Importada a chave " + Chave(5) + " com retorno DFe com sucesso",
                         "Não é permitido importar a chave " + Chave(6) + ", pois já possui uma nota de entrada",
                         "Não é permitido importar a chave " + Chave(1) + " já possui download",
                         "Importada a chave " + Chave(9) + "com sucesso",
                         "Não é permitido importar a chave " + Chave(10) + " Tomador diferente da empresa selecionada",
                     }));
    const std::vector<std::string> textos = ui().Texts();
    EXPECT_EQ(std::count(textos.begin(), textos.end(), "Erro ao encontrar a estrutura do XML."), 2);

    auto linha = Rows("SELECT CODIGO_EMPRESA, NSU, HANDLE, TIPO_CONSULTA, SERIE, NNF, VALOR_TOTAL * 100, CNPJ_EMITENTE, "
                      "NOME_EMITENTE, SITUACAO_NFE, CIENCIAOPERACAO_CONFIRMADA, XML_DOWNLOAD, XML_EXPORTADO, "
                      "ARQUIVO_XML_INVALIDO, WEBSERVICE_RETORNO, CHAVE_IMPORTADAMANUAL, IGNORAR_IMPORTACAO, ORIGEM_XML, "
                      "TO_CHAR(DHEMI, 'YYYY-MM-DD HH24:MI:SS') DHEMI FROM KORVA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '" +
                      Chave(1) + "'");
    ASSERT_EQ(linha.size(), 1u);
    const std::vector<std::string> esperado = {
        "1", "99999", "99999", "NFE", "1", "4567", "123456", kFornecedor, "FORNECEDOR A LTDA", "AUTORIZADA", "S",
        "S", "S", "N", "Importaçao Manual", "N", "0", "M", "2026-03-01 10:15:30"};
    for (size_t i = 0; i < esperado.size(); ++i) EXPECT_EQ(linha[0][i].AsString(), esperado[i]) << i;
    EXPECT_EQ(Scalar("SELECT TIPO_CONSULTA FROM KORVA_FIS.MDE_XMLNFE WHERE CHAVE = '" + Chave(2) + "'").AsString(), "CTE");
    EXPECT_EQ(Scalar("SELECT ARQUIVO_XML FROM KORVA_FIS.MDE_XMLNFE WHERE CHAVE = '" + Chave(1) + "'").AsString(),
              NFe(Chave(1), kEmpresa));
    // The distribution row got its XML and its flags; no second row.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '" + Chave(5) + "'").AsInteger(), 1);
    EXPECT_EQ(Scalar("SELECT ID_MDECONSULTARETORNO FROM KORVA_FIS.MDE_XMLNFE WHERE CHAVE = '" + Chave(5) + "'").AsInteger(),
              50);
    EXPECT_EQ(Scalar("SELECT ORIGEM_XML || XML_DOWNLOAD || CIENCIAOPERACAO_CONFIRMADA FROM KORVA_FIS.MDE_CONSULTARETORNO "
                     "WHERE ID_MDECONSULTARETORNO = 50").AsString(), "MSS");
    for (int n : {3, 6, 8, 10})
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDE_XMLNFE WHERE CHAVE = '" + Chave(n) + "'").AsInteger(), 0) << n;
    // The list shows them at once (the NF-e of yesterday stays outside today's period).
    EXPECT_EQ(Chaves(), (std::vector<std::string>{Chave(5), Chave(9), Chave(2)}));  // newest queue id first

    // A sequence that cannot be read stops the import, the earlier ones stay.
    EXPECT_THROW(f->proximoValorSequence("korva_fis.sq_nao_existe"), rtl::Exception);
    try {
        f->proximoValorSequence("korva_fis.sq_nao_existe");
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message().rfind("Erro ao criar a sequence: ", 0), 0u) << e.Message();
    }
}

// An NF-e of layout 2.00 carries its issue date alone, in dEmi: the queue
// row takes that day, as a newer layout's row takes its dhEmi.
TEST_F(Fila, ManualImportOfAnNFe200KeepsItsIssueDate) {
    std::string nfe = NFe(Chave(1), kEmpresa);
    for (auto [de, para] : {std::pair<std::string, std::string>{"versao=\"4.00\"", "versao=\"2.00\""},
                            {"<dhEmi>2026-03-01T10:15:30-03:00</dhEmi>", "<dEmi>2026-03-01</dEmi>"}})
        for (size_t at; (at = nfe.find(de)) != std::string::npos;) nfe.replace(at, de.size(), para);
    AbreFila();
    ui().AnswerFiles({Arquivo("a.xml", nfe)});
    ui().Click(f->btnImportarManual);
    EXPECT_EQ(Log(), std::vector<std::string>{"Importada a chave " + Chave(1) + "com sucesso"});
    EXPECT_EQ(Scalar("SELECT NVL(TO_CHAR(DHEMI, 'YYYY-MM-DD HH24:MI:SS'), '-') FROM KORVA_FIS.MDE_CONSULTARETORNO "
                     "WHERE CHAVE = '" + Chave(1) + "'").AsString(),
              "2026-03-01 00:00:00");
}

// The demo's road: company 1's queue in its colours, the ignored one behind
// the box, and the demo NF-e imported by hand.
class FilaDemonstracao : public testsupport::ErpTest {};

TEST_F(FilaDemonstracao, TheClerksRoadThroughTheQueue) {
    erp.LoadDemo();
    auto* f = vcl::CreateForm<TF_Nota_Entrada_Novo>(nullptr, F_Nota_Entrada_Novo);
    f->Show();
    // The queue's documents are issued when their keys and XML say, in
    // December 2026 (after the fixture's clock).
    f->cxDataFinal->SetDate(rtl::EncodeDate(2026, 12, 18));
    f->pgPrincipal->SetActivePage(f->tsImportacaoXML);
    f->pgPrincipalChange(f->pgPrincipal);
    db::TQuery& q = *f->Q_ImportaXML;
    for (double id : {9956001.0, 9993001.0, 9993002.0}) {
        ASSERT_TRUE(q.Locate("ID_MDECONSULTARETORNO", id));
        EXPECT_EQ(q.FieldByName("DTEMISSAO").DisplayText(), "18/12/2026 09:30:00") << id;
    }
    for (const auto& [id, emissao] : {std::pair{9956002.0, "18/12/2026 10:00:00"}, {9956006.0, "18/12/2026 14:00:00"},
                                      {9956007.0, "18/12/2026 15:00:00"}}) {
        ASSERT_TRUE(q.Locate("ID_MDECONSULTARETORNO", id));
        EXPECT_EQ(q.FieldByName("DTEMISSAO").DisplayText(), emissao) << id;
    }
    std::vector<double> ids;
    for (q.First(); !q.Eof(); q.Next()) ids.push_back(q.FieldByName("ID_MDECONSULTARETORNO").AsFloat());
    // Last, the cargo system's GTVe of the "Multi CTe" tab.
    EXPECT_EQ(ids, (std::vector<double>{9993002, 9993001, 9956007, 9956006, 9956005, 9956004, 9956003, 9956002, 9956001,
                                        9937003}));
    // The amounts read as the list's; the manifest's description stands
    // whole beside the button of its manifested rows, here and on the list.
    for (const auto& [id, valor] : {std::pair{9993002.0, "1.724,00"}, {9956002.0, "13.462,90"}}) {
        ASSERT_TRUE(q.Locate("ID_MDECONSULTARETORNO", id));
        EXPECT_EQ(q.FieldByName("VALORTOTAL").DisplayText(), valor);
    }
    auto comBotao = [](vcl::TcxCustomGridTableView& v, vcl::TcxGridColumn* c) {
        int n = 0;
        for (int i = 0; i < int(v.RowRecords().size()); ++i)
            n += dynamic_cast<vcl::TcxButtonEditProperties*>(v.CellProperties(i, c)) != nullptr;
        return n;
    };
    EXPECT_GT(comBotao(*f->view_ImportacaoXml, f->view_ImportacaoXmlMdeDescricao), 0);
    EXPECT_EQ(largura_teste::Cortados(*f->view_ImportacaoXml, f->view_ImportacaoXmlMdeDescricao),
              std::vector<std::string>{});
    f->pgPrincipal->SetActivePage(f->tsNotasEntrada);
    f->pgPrincipalChange(f->pgPrincipal);
    EXPECT_GT(comBotao(*f->view_NotasEntrada, f->view_NotasEntradaULTIMO_EVENTO), 0);
    EXPECT_EQ(largura_teste::Cortados(*f->view_NotasEntrada, f->view_NotasEntradaULTIMO_EVENTO),
              std::vector<std::string>{});
    f->pgPrincipal->SetActivePage(f->tsImportacaoXML);
    f->pgPrincipalChange(f->pgPrincipal);
    auto* coluna = f->view_ImportacaoXml->GetColumnByFieldName("NOMEEMITENTE");
    auto cor = [&](double id) {
        q.Locate("ID_MDECONSULTARETORNO", id);
        const int linha = f->view_ImportacaoXml->DataController.GetRowIndexByRecordIndex(q.RecNo() - 1);
        q.Locate("ID_MDECONSULTARETORNO", id == 9956001 ? 9956002 : 9956001);
        return f->view_ImportacaoXml->DrawCell(linha, coluna);
    };
    EXPECT_EQ(cor(9956001).FontColor, f->lblLegendaPendente->Font.Color);
    EXPECT_EQ(cor(9956002).FontColor, f->lblLegendaManifestado->Font.Color);
    EXPECT_EQ(cor(9956003).FontColor, f->lblLegendaConfirmado->Font.Color);
    EXPECT_EQ(cor(9956004).FontColor, f->lblLegendaDesconhecimento->Font.Color);
    EXPECT_EQ(cor(9956005).FontColor, f->lblLegendaBaixadoAutomatico->Font.Color);
    EXPECT_TRUE(cor(9956007).FontStyle.Contains(vcl::fsStrikeOut));

    const std::string arquivo = std::string(FAT_SOURCE_DIR) + "/src/erpdb/demo/99zzv_nfe400_recebida.xml";
    erp.Ui().AnswerFiles({arquivo});
    erp.Ui().Click(f->btnImportarManual);
    const std::string chave = "35261212345678000195550010099561001099561004";
    ASSERT_GT(f->redtResultado->Lines.Count(), 0);
    EXPECT_EQ(f->redtResultado->Lines[f->redtResultado->Lines.Count() - 1],
              "Importada a chave " + chave + "com sucesso");
    // Found by its key whatever the period.
    f->ComboCampo->SetItemIndex(1);
    f->Word_Search->SetText(chave);
    erp.Ui().Click(f->btnLocaliza);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("NOMEEMITENTE").AsString(), "FRIGOBOI INSUMOS LTDA");
    EXPECT_EQ(f->view_ImportacaoXml->DrawCell(0, coluna).FontColor, vcl::clWhite);  // the only row is selected
    for (const std::string& t : erp.Ui().Failures()) ADD_FAILURE() << t;
    f->Free();
}

// The demo's XML export: this month's and an older month's headers with stored
// XML land in one folder per month under the company's tax number.
TEST_F(FilaDemonstracao, TheXmlExportOfTwoMonths) {
    erp.LoadDemo();
    const fs::path base = fs::temp_directory_path() / ("exporta_xml_" + std::to_string(::getpid()));
    fs::remove_all(base);
    erp.Exec("UPDATE KORVA_FIS.PARAMETRO_LIVROS SET CAMINHO_BASE = '" + base.string() + "' WHERE CODIGO_EMPRESA = 1");
    auto* f = vcl::CreateForm<TF_Nota_Entrada_Novo>(nullptr, F_Nota_Entrada_Novo);
    f->Show();
    f->pgPrincipal->SetActivePage(f->tsImportacaoXML);
    erp.Ui().OnModal<TF_Nota_Entrada_ExportarXml>("TF_Nota_Entrada_ExportarXml", [&](TF_Nota_Entrada_ExportarXml& d) {
        d.DataInicialEd->SetDate(rtl::IncMonth(rtl::Date(), -3));
        d.DataInicialEdPropertiesEditValueChanged(d.DataInicialEd);
        EXPECT_EQ(d.Q_Nota_Entrada->RecordCount(), 3);
        erp.Ui().Click(d.b_SelecionarTodos);
        erp.Ui().AnswerTo("Deseja exportar", vcl::mrYes);
        erp.Ui().Click(d.B_Grava);
        erp.Ui().Click(d.B_Sair);
    });
    erp.Ui().Click(f->btnExportarXML);
    const std::string cnpj = U_Nota_Entrada_Novo::SoNumeros(
        erp.Scalar("SELECT CGC FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").AsString());
    // Each file of the company's headers in the folder of its header's entry month.
    std::set<std::string> meses;
    for (const auto& l : erp.Rows("SELECT N.CHAVE_ACESSO_NFE, N.DATA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA N, "
                                  "KORVA_FIS.MDE_XMLNFE X WHERE X.CHAVE = N.CHAVE_ACESSO_NFE "
                                  "AND N.CODIGO_EMPRESA = 1")) {
        const std::string mes = rtl::FormatDateTime("yyyy-mm", l[1].AsDateTime());
        meses.insert(mes);
        EXPECT_TRUE(fs::exists(base / cnpj / mes / ("NF" + l[0].AsString() + ".xml"))) << l[0].AsString();
    }
    EXPECT_EQ(meses.size(), 2u);
    for (const std::string& t : erp.Ui().Failures()) ADD_FAILURE() << t;
    f->Free();
    fs::remove_all(base);
}

// The tax services on 127.0.0.1, with the company of outra.pfx as the
// workspace's company 1 and its NF-e and CT-e settings beside the program.
struct ServicosSefaz : edoc_test::SefazTest {
    void TestBody() override {}
    using SefazTest::Pasta;
    using SefazTest::peer_;
    using SefazTest::Preparar;
    using SefazTest::ServidoresEm;
    using SefazTest::SetUp;
    using SefazTest::TearDown;
};

class FilaDownload : public Fila {
protected:
    ServicosSefaz sefaz;

    void SetUp() override {
        Fila::SetUp();
        rtl::SetClock({});  // the services check certificates and dates against today
        sefaz.SetUp();
        const std::string servidores = sefaz.ServidoresEm(sefaz.peer_->Base(), "servidores-fila.ini");
        for (const char* arquivo : {"nfeConfig.ini", "cteConfig.ini"})
            rtl::WriteFileText((pasta / arquivo).string(),
                               std::string("[") + (arquivo[0] == 'n' ? "NFe" : "CTe") + "]\r\nAmbiente=2\r\n" +
                                   "DiretorioEsquemas=" + edoc_test::Esquemas() + "\r\nArquivoServidores=" +
                                   servidores + "\r\nDiretorioTemplates=" FAT_SOURCE_DIR "/templates/\r\nCadeiaCertificados=" +
                                   sefaz.Pasta() +
                                   "ca-servidores.pem\r\nTempoResposta=10000\r\n");
        rtl::SetApplicationDir(pasta.string() + "/");
        Exec("UPDATE KORVA_FIS.EMPRESA SET CGC = '" + std::string(edoc_test::kCnpjDestinatario) +
             "' WHERE CODIGO_EMPRESA = 1");
        Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, CAMINHO_CERTIFICADO, SENHA_CERTIFICADO, "
             "XML_HOST, XML_PORTA, XML_GRUPO, XML_USUARIO, XML_SENHA, EDOC_DELIMITADOR) VALUES (1, 'N', '" +
             edoc_test::Certificados().outraEmpresa + "', '" + edoc_test::kSenha +
             "', '127.0.0.1', '1', 'GRUPO', 'usuario', 'senha', '|')");
        Exec("UPDATE KORVA_MAT.ESTADO SET FUSO_HORARIO = '-03:00' WHERE UF = 'SP'");
    }
    void TearDown() override {
        rtl::SetApplicationDir("");
        sefaz.TearDown();
        Fila::TearDown();
    }
    // An NF-e to the company that the tax service keeps (cancelled by its
    // issuer when `cancelada`), queued as authorised in row `id`; its key.
    std::string NaSefaz(int numero, int id = 1, bool cancelada = false) {
        edoc::TspdNFe emitente;
        sefaz.Preparar(emitente);
        const std::string chave = sefaz.peer_->Receber("NFe", edoc_test::NFeAssinada(emitente, numero, true));
        if (cancelada) sefaz.peer_->Cancelar(chave);
        Distribuida(id, 1, chave, "AUTORIZADA", "N", "N");
        return chave;
    }
    // The company's awareness of the NF-e, registered by the tax service.
    void Ciencia(const std::string& chave) {
        edoc::TspdNFe destinatario;
        sefaz.Preparar(destinatario, true);
        ASSERT_EQ(edoc_test::Valor(destinatario.EnviarManifestacaoDestinatario(2, chave, edoc_test::kCnpjDestinatario,
                                                                               "", edoc_test::Agora(), 1, "-03:00", "91"),
                                   "//n:retEvento/n:infEvento/n:cStat"),
                  "135");
    }
    std::string Fila1(const std::string& coluna) {
        return Scalar("SELECT " + coluna + " FROM KORVA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = 1")
            .AsString();
    }
};

// The demo's tax service starts holding the whole NF-e of the pending queue
// rows 9956001 and 9993002 and, cancelled by its issuer, the NF-e of row
// 9993001 (the list scripts/peers writes); a second start keeps them as they
// are. The issuer of 9993002 is a registered supplier.
TEST_F(FilaDemonstracao, TheTaxServiceHoldsTheQueuesDocuments) {
    erp.LoadDemo();
    ServicosSefaz sefaz;
    sefaz.SetUp();
    const std::string demo = std::string(FAT_SOURCE_DIR) + "/src/erpdb/demo/";
    const nlohmann::json cfg = {
        {"tls",
         {{"certificate", sefaz.Pasta() + "servidor.pem"},
          {"key", sefaz.Pasta() + "servidor.key"},
          {"client_ca", edoc_test::Certificados().autoridadePem},
          {"client_certificate", "required"}}},
        {"recebidos",
         {{{"tipo", "NFe"}, {"arquivo", demo + "99zzzk_nfe_9956001.xml"}},
          {{"tipo", "NFe"}, {"arquivo", demo + "99zzzk_nfe_9993001_cancelada.xml"}, {"cancelado", true}},
          {{"tipo", "NFe"}, {"arquivo", demo + "99zzzk_nfe_9993002.xml"}}}},
    };
    const std::map<int, std::string> arquivos = {{9956001, "99zzzk_nfe_9956001.xml"},
                                                 {9993001, "99zzzk_nfe_9993001_cancelada.xml"},
                                                 {9993002, "99zzzk_nfe_9993002.xml"}};
    auto chave = [&](int id) {
        return erp.Scalar("SELECT CHAVE FROM KORVA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = " +
                          std::to_string(id))
            .AsString();
    };
    ASSERT_EQ(erp.Scalar("SELECT SITUACAO_NFE FROM KORVA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = "
                         "9993001").AsString(), "AUTORIZADA");
    const std::string banco = sefaz.Pasta() + "demo.db";
    for (int partida = 0; partida < 2; ++partida) {
        sefaz::Sefaz peer(peer::Settings(cfg, sefaz.Pasta()), banco);
        for (const auto& [id, arquivo] : arquivos) {
            const std::string xml = rtl::ReadFileText(demo + arquivo);
            try {
                peer.Receber("NFe", xml);
                ADD_FAILURE() << id << " was not kept";
            } catch (const std::exception& e) {
                EXPECT_EQ(std::string(e.what()), "the key is already kept: " + chave(id));
            }
        }
        // The cancelled one is no longer authorised; the pending one is.
        EXPECT_THROW(peer.Cancelar(chave(9993001)), std::exception);
        if (partida == 1) {
            EXPECT_NO_THROW(peer.Cancelar(chave(9956001)));
            EXPECT_NO_THROW(peer.Cancelar(chave(9993002)));
        }
    }
    EXPECT_EQ(xmlimport_detail::FornecedorDoEmitente("55443322000105"), std::optional<double>(9993002));
    sefaz.TearDown();
}

TEST_F(FilaDownload, SummaryUntilTheAwarenessThenTheWholeNFe) {
    const std::string chave = NaSefaz(743);
    // An earlier download left an empty file: it goes first.
    Exec("INSERT INTO KORVA_FIS.MDE_XMLNFE (ID_XMLNFE, CHAVE, ID_MDECONSULTARETORNO, TIPO_CONSULTA, ARQUIVO_XML) "
         "VALUES (900, '" + chave + "', 1, 'NFE', ' ')");
    AbreFila();
    ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(chave)));
    ui().Click(f->btnForcarDownloadXML);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Executando download da NFe.", kSoResumo}));
    EXPECT_TRUE(f->vAborta);
    EXPECT_EQ(Fila1("CIENCIAOPERACAO_CONFIRMADA || XML_DOWNLOAD || XML_EXPORTADO || ' ' || WEBSERVICE_RETORNO"),
              "NNN XML Resumo");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDE_XMLNFE").AsInteger(), 0);
    EXPECT_EQ(Fq().FieldByName("CHAVE").AsString(), chave);
    EXPECT_FALSE(Fq().ControlsDisabled());

    // Once the company manifested its awareness the whole NF-e comes.
    Ciencia(chave);
    f->redtResultado->Lines.Clear();
    ui().Click(f->btnForcarDownloadXML);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Executando download da NFe.", "Download da NFeNFE concluído."}));
    EXPECT_EQ(Fila1("CIENCIAOPERACAO_CONFIRMADA || XML_DOWNLOAD || XML_EXPORTADO || ' ' || WEBSERVICE_RETORNO"),
              "SSS Download NFe gerado a partir da importação");
    auto guardado = Rows("SELECT ID_XMLNFE, ID_MDECONSULTARETORNO, TIPO_CONSULTA, ARQUIVO_XML FROM KORVA_FIS.MDE_XMLNFE");
    ASSERT_EQ(guardado.size(), 1u);
    EXPECT_FALSE(guardado[0][0].IsNullOrEmpty());  // the database's own key
    EXPECT_EQ(guardado[0][1].AsInteger(), 1);
    EXPECT_EQ(guardado[0][2].AsString(), "NFE");
    EXPECT_EQ(edoc_test::Valor(guardado[0][3].AsString(), "//n:protNFe/n:infProt/n:chNFe"), chave);
    // The list was searched again and shows the row downloaded.
    ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(chave)));
    EXPECT_EQ(Fq().FieldByName("XML").AsString(), "Sim");
}

TEST_F(FilaDownload, AFailingServiceRaisesForTheNFeOnly) {
    Distribuida(1, 1, Chave(1), "AUTORIZADA", "N", "N", "NFE");
    Distribuida(2, 1, Chave(2), "AUTORIZADA", "N", "N", "CTE");
    AbreFila();
    sefaz.peer_.reset();  // the tax service is away
    ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(Chave(1))));
    EXPECT_THROW(f->btnForcarDownloadXMLClick(f->btnForcarDownloadXML), std::exception);
    EXPECT_EQ(Log().back(), "Indisponibilidade na consulta com a Sefaz, aguarde e tente novamente mais tarde.");
    EXPECT_EQ(Fq().FieldByName("CHAVE").AsString(), Chave(1));
    EXPECT_FALSE(Fq().ControlsDisabled());

    f->redtResultado->Lines.Clear();
    ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(Chave(2))));
    EXPECT_NO_THROW(f->btnForcarDownloadXMLClick(f->btnForcarDownloadXML));
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "Executando download da CTe.",
                         "Indisponibilidade na consulta com a Sefaz, aguarde e tente novamente mais tarde."}));
    EXPECT_EQ(Fq().FieldByName("CHAVE").AsString(), Chave(2));
    EXPECT_EQ(Fila1("XML_DOWNLOAD"), "N");
}

// The service answers but gives no document (its keys are unknown there):
// the clerk reads its code and reason in red, the row stays as it was and
// the callers are told to stop.
TEST_F(FilaDownload, AnAnswerWithoutTheDocumentIsShownInRed) {
    struct Caso {
        int id;
        const char* especie;
        const char* executando;
    } casos[] = {{1, "NFE", "Executando download da NFe."}, {2, "CTE", "Executando download da CTe."}};
    for (const Caso& c : casos) Distribuida(c.id, 1, Chave(c.id), "AUTORIZADA", "N", "N", c.especie);
    AbreFila();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.especie);
        f->redtResultado->Lines.Clear();
        f->vAborta = false;
        ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(Chave(c.id))));
        EXPECT_NO_THROW(f->btnForcarDownloadXMLClick(f->btnForcarDownloadXML));
        EXPECT_EQ(Log(), (std::vector<std::string>{c.executando,
                                                   "Download não realizado: 137 - Nenhum documento localizado"}));
        if (Log().size() == 2u) {
            EXPECT_EQ(f->redtResultado->LineAttributes(1).Color, vcl::TColor(0x0000FF));
        }
        EXPECT_TRUE(f->vAborta);
        EXPECT_EQ(Fq().FieldByName("CHAVE").AsString(), Chave(c.id));
        EXPECT_EQ(Fq().FieldByName("XML").AsString(), "Não");
        EXPECT_FALSE(Fq().ControlsDisabled());
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDE_CONSULTARETORNO WHERE CIENCIAOPERACAO_CONFIRMADA || "
                     "XML_DOWNLOAD || XML_EXPORTADO = 'NNN' AND WEBSERVICE_RETORNO IS NULL").AsInteger(),
              2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDE_XMLNFE").AsInteger(), 0);
}

// Finding the row again fires the grid's events. When one fails while
// another error is already leaving (the NF-e's service failure, or the
// failing event of the CT-e's new search), that first error is the one the
// caller gets, and the list display is unfrozen all the same.
TEST_F(FilaDownload, AFailingRepositioningNeitherHidesTheErrorNorFreezesTheList) {
    Distribuida(1, 1, Chave(1), "AUTORIZADA", "N", "N", "NFE");
    Distribuida(2, 1, Chave(2), "AUTORIZADA", "N", "N", "CTE");
    AbreFila();
    sefaz.peer_.reset();  // the tax service is away
    const std::string falha = "a grade não pôde ser atualizada";
    struct Caso {
        int documento;
        bool doServico;  // the error leaving first is the service's, not the grid's
    } casos[] = {{1, true}, {2, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento);
        f->redtResultado->Lines.Clear();
        ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(Chave(c.documento))));
        int eventos = 0;
        Fq().AfterScroll = [&](db::TDataSet&) {
            ++eventos;
            throw rtl::Exception(falha);
        };
        std::string erro = "<none>";
        try {
            f->btnForcarDownloadXMLClick(f->btnForcarDownloadXML);
        } catch (const std::exception& e) {
            erro = e.what();
        }
        Fq().AfterScroll = db::TDataSetNotifyEvent{};
        EXPECT_GE(eventos, 1);
        EXPECT_EQ(Log().back(), "Indisponibilidade na consulta com a Sefaz, aguarde e tente novamente mais tarde.");
        if (c.doServico) {
            EXPECT_NE(erro, falha);
            EXPECT_NE(erro, "<none>");
        } else {
            EXPECT_EQ(erro, falha);
        }
        EXPECT_FALSE(Fq().ControlsDisabled());
    }
}

// The manifest dialog as the clerk fills it: `entrada` chosen, `texto` as
// the justification, then "Envia"; `olha` sees the dialog first.
void Manifesta(Workspace& w, int entrada, const std::string& texto = "",
               const std::function<void(TF_Notas_Destinadas_Mde&)>& olha = {}) {
    bool abriu = false;
    w.ui().OnModal<TF_Notas_Destinadas_Mde>("TF_Notas_Destinadas_Mde", [&](TF_Notas_Destinadas_Mde& d) {
        abriu = true;
        if (olha) olha(d);
        if (entrada >= 0) d.ComboBox1->SetItemIndex(entrada);
        d.Memo2->SetText(texto);
        w.ui().Click(d.SpeedButton2);
    });
    w.ui().Click(w.f->b_mde);
    EXPECT_TRUE(abriu);
}

TEST_F(FilaDownload, TheRecipientManifestRecordsEachAcceptedEvent) {
    const std::string chave = NaSefaz(744);
    AbreFila();
    auto marca = [&](const std::string& k) {
        ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(k)));
        Fq().Edit();
        Fq().FieldByName("check").SetAsInteger(1);
        Fq().Post();
    };
    ui().Click(f->b_mde);
    EXPECT_EQ(Log(), std::vector<std::string>{"Nenhuma nota foi selecionada para Manifestar!"});

    // Awareness: the NF-e entries only, the key and the state's offset.
    marca(chave);
    Manifesta(*this, -1, "ignorada", [&](TF_Notas_Destinadas_Mde& d) {
        // The dialog comes up over a clean log: neither the refusal before
        // nor the XML store's connection line stays behind it.
        EXPECT_EQ(Log(), std::vector<std::string>{});
        EXPECT_EQ(d.Caption(), "Manifestação do Destinatário");
        EXPECT_EQ(d.SpeedButton2->Caption(), "Envia");
        EXPECT_EQ(d.ComboBox1->Items.Count(), 4);
        EXPECT_EQ(d.ComboBox1->ItemIndex(), 0);
        EXPECT_TRUE(d.ComboBox1->Enabled());
        EXPECT_EQ(d.Memo1->Lines.Count(), 1);
        EXPECT_EQ(d.Memo1->Lines[0], chave);
        EXPECT_EQ(d.edFuso->Text(), "-03:00");
    });
    const std::vector<std::string> log = Log();
    ASSERT_EQ(log.size(), 3u) << ::testing::PrintToString(log);
    EXPECT_EQ(log[0], "Chave: " + chave);
    EXPECT_EQ(log[1], "Enviando MDe a Sefaz...");
    EXPECT_EQ(log[2], "Manifesto da Chave " + chave + " - Evento registrado e vinculado a NF-e!");
    EXPECT_EQ(f->NotasDestinadasMde, nullptr);
    auto historico = Rows("SELECT EVENTO, JUSTIFICATIVA, USUARIO, WEBSERVICE_RETORNO FROM KORVA_NFE.HISTORICO_MANIFESTO "
                          "ORDER BY ID_HISTORICO_MANIFESTO");
    ASSERT_EQ(historico.size(), 1u);
    EXPECT_EQ(historico[0][0].AsString(), "2");
    EXPECT_TRUE(historico[0][1].IsNullOrEmpty());
    EXPECT_FALSE(historico[0][2].IsNullOrEmpty());
    EXPECT_NE(historico[0][3].AsString().find("<cStat>135</cStat>"), std::string::npos);

    // The same awareness again: the duplicate (573) of the sequence the
    // history holds registers nothing new, so nothing is recorded; the
    // confirmation sends no justification even when one is typed.
    marca(chave);
    Manifesta(*this, 0);
    EXPECT_EQ(Log().back(), "Manifesto da Chave " + chave + " - Rejeição: Duplicidade de Evento!");
    marca(chave);
    Manifesta(*this, 1, "texto que não vai");
    historico = Rows("SELECT EVENTO, WEBSERVICE_RETORNO FROM KORVA_NFE.HISTORICO_MANIFESTO ORDER BY ID_HISTORICO_MANIFESTO");
    ASSERT_EQ(historico.size(), 2u);
    EXPECT_EQ(historico[1][0].AsString(), "1");
    // A justification on the confirmation would break the event's schema.
    EXPECT_NE(historico[1][1].AsString().find("<cStat>135</cStat>"), std::string::npos);

    // The manifested row's "MDe" cell opens the key's history, without "&Sincronizar".
    ui().Click(f->btnLocaliza);
    bool viu = false;
    ui().OnModal<TF_HistoricoManifesto>("TF_HistoricoManifesto", [&](TF_HistoricoManifesto& h) {
        viu = true;
        EXPECT_EQ(h.Caption(), "Histórico de Manifestação do Destinatário");
        EXPECT_FALSE(h.B_Grava->Visible());
        EXPECT_EQ(h.Q_Historico->RecordCount(), 2);
        EXPECT_EQ(h.memoRetorno->DataField(), "WEBSERVICE_RETORNO");
        h.B_GravaClick(h.B_Grava);
        EXPECT_EQ(h.chave, chave);
        EXPECT_EQ(h.Q_Historico->RecordCount(), 2);
        ASSERT_TRUE(h.Q_Historico->Locate("EVENTO", rtl::Variant("1")));
        EXPECT_EQ(h.Q_Historico->FieldByName("DESCR_EVENTO").AsString(), "Confirmação da Operação");
        // Every column shows its caption and rows whole (a date with its
        // time, the key), within the dialog.
        EXPECT_EQ(largura_teste::Cortados(*h.viewHistorico), std::vector<std::string>{});
        int soma = 0;
        for (vcl::TcxGridColumn* c : h.viewHistorico->VisibleColumns()) soma += c->Width;
        EXPECT_LE(soma, h.Width);
        ui().Click(h.B_Sair);
    });
    const int linha = Linha(chave);
    EXPECT_TRUE(f->view_ImportacaoXml->UserClickCellButton(linha, f->view_ImportacaoXmlMdeDescricao));
    EXPECT_TRUE(viu);

    // The awareness lets the forced download take the whole NF-e: the row turns blue.
    ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(chave)));
    ui().Click(f->btnForcarDownloadXML);
    ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(chave)));
    EXPECT_EQ(Fq().FieldByName("XML").AsString(), "Sim");
    EXPECT_EQ(Fq().FieldByName("MDE").AsString(), "Sim/Confirmado");
}

// A conclusive manifest corrected: the service registers each conclusive
// event twice (sequences 1 and 2) and only the last one counts, so the
// confirmation sent again after an unawareness goes as the second
// occurrence and becomes the key's manifest; a duplicate answer to a
// sequence the history holds records nothing; a third occurrence is
// refused before sending.
TEST_F(FilaDownload, ACorrectedConclusiveManifestGoesAsItsSecondOccurrence) {
    const std::string chave = NaSefaz(745);
    AbreFila();
    auto manifesta = [&](int entrada) {
        ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(chave)));
        Fq().Edit();
        Fq().FieldByName("check").SetAsInteger(1);
        Fq().Post();
        Manifesta(*this, entrada, "Mercadoria nunca pedida a este fornecedor");
    };
    auto ultimo = [&] {
        ui().Click(f->btnLocaliza);
        EXPECT_TRUE(Fq().Locate("CHAVE", rtl::Variant(chave)));
        return Fq().FieldByName("MDEDESCRICAO").AsString();
    };
    auto registros = [&] {
        return Scalar("SELECT COUNT(*) FROM KORVA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '" + chave + "'")
            .AsInteger();
    };
    const std::string registrado = "Manifesto da Chave " + chave + " - Evento registrado e vinculado a NF-e!";
    manifesta(0);
    manifesta(1);
    manifesta(2);
    ASSERT_EQ(Log().back(), registrado);
    ASSERT_EQ(ultimo(), "Desconhecimento");
    ASSERT_EQ(registros(), 3);

    // The awareness again: 573 to the sequence the history holds.
    manifesta(0);
    EXPECT_EQ(Log().back(), "Manifesto da Chave " + chave + " - Rejeição: Duplicidade de Evento!");
    EXPECT_EQ(registros(), 3);
    EXPECT_EQ(ultimo(), "Desconhecimento");

    manifesta(1);
    EXPECT_EQ(Log().back(), registrado);
    EXPECT_EQ(ultimo(), "Confirmação da Operação");
    EXPECT_EQ(Fq().FieldByName("MDE").AsString(), "Sim/Confirmado");
    EXPECT_NE(Scalar("SELECT WEBSERVICE_RETORNO FROM KORVA_NFE.HISTORICO_MANIFESTO WHERE ID_HISTORICO_MANIFESTO = "
                     "(SELECT MAX(ID_HISTORICO_MANIFESTO) FROM KORVA_NFE.HISTORICO_MANIFESTO)")
                  .AsString()
                  .find("<nSeqEvento>2</nSeqEvento>"),
              std::string::npos);
    edoc::TspdNFe destinatario;
    sefaz.Preparar(destinatario, true);
    const std::string situacao = destinatario.ConsultarNF(chave);
    EXPECT_NE(situacao.find("Id=\"ID210200" + chave + "01\""), std::string::npos);
    EXPECT_NE(situacao.find("Id=\"ID210200" + chave + "02\""), std::string::npos);

    // Unawareness a second time, then no confirmation is left to send.
    manifesta(2);
    EXPECT_EQ(Log().back(), registrado);
    manifesta(1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Chave: " + chave, "Manifesto da Chave " + chave +
                                                   " - Evento já registrado 2 vezes para esta chave, o máximo permitido!"}));
    EXPECT_EQ(registros(), 5);
    EXPECT_EQ(ultimo(), "Desconhecimento");
}

TEST_F(FilaDownload, TheManifestRefusesTooManyKeysAndMixedDisagreements) {
    for (int i = 1; i <= 51; ++i) Distribuida(i, 1, Chave(i), "AUTORIZADA", "N", "N");
    AbreFila();
    ui().Click(f->b_SelecionarTodos);
    ui().Click(f->b_mde);
    EXPECT_EQ(Log(), std::vector<std::string>{"Selecione no mímino 1 chave e no máximo 50 chaves."});
    // 50 open the dialog; cancelled, nothing is sent.
    ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(Chave(1))));
    Fq().Edit();
    Fq().FieldByName("check").SetAsInteger(0);
    Fq().Post();
    bool abriu = false;
    ui().OnModal<TF_Notas_Destinadas_Mde>("TF_Notas_Destinadas_Mde", [&](TF_Notas_Destinadas_Mde& d) {
        abriu = true;
        EXPECT_EQ(d.Memo1->Lines.Count(), 50);
        ui().Click(d.SpeedButton1);
    });
    ui().Click(f->b_mde);
    EXPECT_TRUE(abriu);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_NFE.HISTORICO_MANIFESTO").AsInteger(), 0);
}

TEST_F(Fila, TheCTeEventFollowsTheFirstDescription) {
    // The disagreements the history holds (written by an earlier manifest).
    Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, XML_HOST, XML_PORTA, XML_GRUPO, XML_USUARIO, XML_SENHA, "
         "EDOC_DELIMITADOR) VALUES (1, '127.0.0.1', '1', 'GRUPO', 'usuario', 'senha', '|')");
    struct Caso {
        std::vector<const char*> eventos;  // per row in grid order ("" none)
        const char* resultado;             // "" refused as mixed, else the entry fixed
    };
    const std::vector<Caso> casos = {
        {{"X", ""}, ""},
        {{"", "X"}, "Cancelamento Desacordo"},
        {{"", ""}, "Desacordo"},
        {{"X", "X"}, "Cancelamento Desacordo"},
    };
    for (const Caso& c : casos) {
        Exec("DELETE FROM KORVA_FIS.MDE_CONSULTARETORNO");
        Exec("DELETE FROM KORVA_NFE.HISTORICO_MANIFESTO");
        int id = 2, evento = 1;
        for (const char* e : c.eventos) {
            // Newest first: the first row of the grid has the highest id.
            Distribuida(id, 1, Chave(id), "AUTORIZADA", "N", "N", "CTE");
            if (*e) Evento(evento++, Chave(id), e);
            --id;
        }
        if (!f) AbreFila();
        ui().Click(f->btnLocaliza);
        ui().Click(f->b_SelecionarTodos);
        std::string fixado;
        ui().OnModal<TF_Notas_Destinadas_Mde>("TF_Notas_Destinadas_Mde", [&](TF_Notas_Destinadas_Mde& d) {
            fixado = d.ComboBox1->Items[d.ComboBox1->ItemIndex()];
            EXPECT_FALSE(d.ComboBox1->Enabled());
            ui().Click(d.SpeedButton1);
        });
        f->redtResultado->Lines.Clear();
        ui().Click(f->b_mde);
        EXPECT_EQ(fixado, c.resultado) << c.eventos[0] << "/" << c.eventos[1];
        if (!*c.resultado) {
            EXPECT_EQ(Log(), std::vector<std::string>{
                                 "As chaves selecionadas estão com situação MDe Diferentes. Por favor verifique!"});
        }
    }
}


// ---- the inbound note from a queued document ---------------------------------------------

class FilaGeraNota : public FilaDownload {
protected:
    void Marca(const std::string& chave) {
        ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(chave))) << chave;
        Fq().Edit();
        Fq().FieldByName("check").SetAsInteger(1);
        Fq().Post();
    }
    // The file imported by hand, as the clerk does (its key unknown to the
    // tax service, which therefore reports nothing against it).
    void ImportaManual(const std::string& nome, const std::string& texto) {
        f->cxDataInicial->SetDate(rtl::EncodeDate(2026, 1, 1));  // the files' issue dates
        ui().AnswerFiles({Arquivo(nome, texto)});
        ui().Click(f->btnImportarManual);
    }
    // An NF-e the tax service holds cancelled by its issuer, queued as
    // authorised in row 1; its key.
    std::string CanceladaNaSefaz(int numero) { return NaSefaz(numero, 1, true); }
    // "&Gerar Nota Entrada" with the key checked; `tela` sees the mapping
    // screen when it opens. True when it opened.
    bool Gera(const std::string& chave, const std::function<void(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&)>& tela = {},
              bool pesquisa = true) {
        bool abriu = false;
        ui().OnModal<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(
            "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t) {
                abriu = true;
                if (tela) tela(t);
                t.SetModalResult(vcl::mrCancel);
            });
        if (pesquisa) ui().Click(f->btnLocaliza);
        Marca(chave);
        f->redtResultado->Lines.Clear();
        ui().Click(f->b_importa_nota);
        // Opened or refused, the screen goes with its document: none stays
        // hidden with the workspace, none is left in the global pointer.
        vcl::Application->ProcessMessages();
        EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, nullptr);
        int telas = 0;
        for (int i = 0; i < f->ComponentCount(); ++i)
            if (dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo*>(f->Components(i))) ++telas;
        EXPECT_EQ(telas, 0) << chave;
        for (const std::string& t : ui().Texts()) ADD_FAILURE() << t;
        ui().ClearLog();
        return abriu;
    }
};

TEST_F(FilaGeraNota, OnlyOneAuthorisedCheckedDocument) {
    Distribuida(1, 1, Chave(1), "CANCELADA", "S", "S");
    Distribuida(2, 1, Chave(2), "AUTORIZADA", "N", "N");
    Distribuida(3, 1, Chave(3), "AUTORIZADA", "N", "N");
    AbreFila();
    EXPECT_EQ(f->b_importa_nota->Caption(), "&Gerar Nota Entrada");
    EXPECT_EQ(f->b_importa_nota->Hint, "Importar XML e Gerar Documento de Entrada");
    Marca(Chave(1));  // a cancelled row is not counted
    ui().Click(f->b_importa_nota);
    EXPECT_EQ(Log(), std::vector<std::string>{"Nenhuma nota foi selecionada para gerar a entrada!"});
    Marca(Chave(2));
    Marca(Chave(3));
    f->redtResultado->Lines.Clear();
    ui().AnswerTo("mais que 1 nota", vcl::mrOk);
    ui().Click(f->b_importa_nota);
    EXPECT_EQ(Log(), std::vector<std::string>{"Não é permitido selecionar mais que 1 nota simultaneamente!"});
    EXPECT_TRUE(ui().Shown("Não é permitido selecionar mais que 1 nota simultaneamente!"));
    EXPECT_EQ(Fila1("SITUACAO_NFE"), "CANCELADA");
}

// A ticked row the clerk's column filter hides is still ticked: the
// actions work on every row they count, the shown ones first.
TEST_F(FilaGeraNota, TickedRowsTheFilterHidesAreTakenAsCounted) {
    const std::string chave = CanceladaNaSefaz(753);
    Distribuida(2, 1, Chave(2), "AUTORIZADA", "N", "N");
    AbreFila();
    vcl::TcxGridDBBandedTableView& v = *f->view_ImportacaoXml;
    v.DataController.Filter.Root.AddItem(v.GetColumnByFieldName("CHAVE"), vcl::foNotEqual, rtl::Variant(chave));
    v.DataController.Filter.SetActive(true);
    Marca(chave);
    ASSERT_EQ(Linha(chave), -1);
    f->redtResultado->Lines.Clear();
    ui().Click(f->b_importa_nota);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Consultando situação da NFe na Sefaz.",
                                               "Essa NFe foi cancelada na SEFAZ! Chave de acesso: " + chave}));
    EXPECT_EQ(Fila1("SITUACAO_NFE"), "CANCELADA");

    // The manifest sends the hidden key too, after the shown one.
    ui().Click(f->btnLocaliza);
    Marca(chave);
    Marca(Chave(2));
    std::vector<std::string> chaves;
    ui().OnModal<TF_Notas_Destinadas_Mde>("TF_Notas_Destinadas_Mde", [&](TF_Notas_Destinadas_Mde& d) {
        for (int i = 0; i < d.Memo1->Lines.Count(); ++i) chaves.push_back(d.Memo1->Lines[i]);
        ui().Click(d.SpeedButton1);
    });
    ui().Click(f->b_mde);
    EXPECT_EQ(chaves, (std::vector<std::string>{Chave(2), chave}));
}

TEST_F(FilaGeraNota, ACancelledDocumentIsMarkedAndRefused) {
    const std::string chave = CanceladaNaSefaz(751);
    AbreFila();
    EXPECT_FALSE(Gera(chave));
    EXPECT_EQ(Log(), (std::vector<std::string>{"Consultando situação da NFe na Sefaz.",
                                               "Essa NFe foi cancelada na SEFAZ! Chave de acesso: " + chave}));
    EXPECT_EQ(Fila1("SITUACAO_NFE"), "CANCELADA");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDE_XMLNFE").AsInteger(), 0);
}

TEST_F(FilaGeraNota, TheAwareNFeIsDownloadedAndOpensTheMappingScreen) {
    const std::string chave = NaSefaz(752);
    // The issuer is a supplier of the plant.
    Exec("UPDATE KORVA_VEN.ENTIDADE SET CPF_CNPJ = '" + std::string(edoc_test::kCnpjEmitente) + "' WHERE ID_ENTIDADE = 10");
    AbreFila();
    // Without the awareness only the summary comes: the document stops there.
    EXPECT_FALSE(Gera(chave));
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "Consultando situação da NFe na Sefaz.", "Buscando xml pendente de importação.",
                         "Executando download da NFe.", kSoResumo}));
    ui().Click(f->btnLocaliza);
    Marca(chave);
    Manifesta(*this, 0);
    const bool abriu = Gera(chave, [&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t) {
        EXPECT_EQ(t.nChaveAcesso, chave);
        EXPECT_EQ(t.nEspecie, "NFE");
        EXPECT_EQ(t.CodigoEmpresa, 1);
        EXPECT_EQ(t.UfEmpresa, "SP");
        EXPECT_EQ(t.codigo_fornecedor, 500);
        EXPECT_EQ(t.CNPJEmitente, edoc_test::kCnpjEmitente);
    });
    EXPECT_TRUE(abriu) << ::testing::PrintToString(Log());
    EXPECT_EQ(Fila1("XML_DOWNLOAD"), "S");
    // The log is cleared by the search once the last document went through.
    EXPECT_EQ(Log(), std::vector<std::string>{});
}

// A document the service does not give: its reason ends the log, not the
// import's failure to find a stored XML.
TEST_F(FilaGeraNota, ADocumentTheServiceDoesNotGiveStopsWithItsReason) {
    Distribuida(1, 1, Chave(1), "AUTORIZADA", "N", "N");
    AbreFila();
    EXPECT_FALSE(Gera(Chave(1)));
    const std::vector<std::string> log = Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
              (std::vector<std::string>{"Executando download da NFe.",
                                        "Download não realizado: 137 - Nenhum documento localizado"}));
    EXPECT_EQ(Fila1("XML_DOWNLOAD"), "N");
}

// The service still gives only the summary of an NF-e whose whole file the
// clerk imported by hand: that file stays stored with the row's flags, and
// the note is generated from it.
TEST_F(FilaGeraNota, TheSummaryNeverCostsTheWholeXmlImportedByHand) {
    const std::string chave = NaSefaz(754);
    AbreFila();
    ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(chave)));
    ui().Click(f->btnForcarDownloadXML);
    ASSERT_EQ(Fila1("CIENCIAOPERACAO_CONFIRMADA || XML_DOWNLOAD || XML_EXPORTADO || ' ' || WEBSERVICE_RETORNO"),
              "NNN XML Resumo");
    const std::string arquivo = NFe(chave, edoc_test::kCnpjDestinatario);
    ImportaManual("fornecedor.xml", arquivo);
    ASSERT_EQ(Fila1("CIENCIAOPERACAO_CONFIRMADA || XML_DOWNLOAD || XML_EXPORTADO"), "SSS");

    f->redtResultado->Lines.Clear();
    f->vAborta = false;
    ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(chave)));
    ui().Click(f->btnForcarDownloadXML);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Executando download da NFe.", kSoResumo}));
    EXPECT_FALSE(f->vAborta);
    EXPECT_EQ(Fila1("CIENCIAOPERACAO_CONFIRMADA || XML_DOWNLOAD || XML_EXPORTADO"), "SSS");
    auto guardado = Rows("SELECT ID_MDECONSULTARETORNO, ARQUIVO_XML FROM KORVA_FIS.MDE_XMLNFE");
    ASSERT_EQ(guardado.size(), 1u);
    EXPECT_EQ(guardado[0][0].AsInteger(), 1);
    EXPECT_EQ(guardado[0][1].AsString(), arquivo);

    Exec("UPDATE KORVA_VEN.ENTIDADE SET CPF_CNPJ = '" + std::string(kFornecedor) + "' WHERE ID_ENTIDADE = 10");
    EXPECT_TRUE(Gera(chave, [&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t) { EXPECT_EQ(t.nChaveAcesso, chave); }))
        << ::testing::PrintToString(Log());
}

// Downloading a document whose file is stored replaces that file: the key
// keeps one stored row, which the exports and the import read.
TEST_F(FilaGeraNota, TheDownloadReplacesTheStoredFileInsteadOfAddingOne) {
    const std::string chave = NaSefaz(755);
    AbreFila();
    ImportaManual("fornecedor.xml", NFe(chave, edoc_test::kCnpjDestinatario));
    const rtl::Variant id = Scalar("SELECT ID_XMLNFE FROM KORVA_FIS.MDE_XMLNFE");
    Ciencia(chave);
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        f->redtResultado->Lines.Clear();
        ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(chave)));
        ui().Click(f->btnForcarDownloadXML);
        EXPECT_EQ(Log(), (std::vector<std::string>{"Executando download da NFe.", "Download da NFeNFE concluído."}));
        auto guardado = Rows("SELECT ID_XMLNFE, ID_MDECONSULTARETORNO, ARQUIVO_XML FROM KORVA_FIS.MDE_XMLNFE");
        ASSERT_EQ(guardado.size(), 1u);
        EXPECT_EQ(guardado[0][0].AsString(), id.AsString());
        EXPECT_EQ(guardado[0][1].AsInteger(), 1);
        // The service's own document, signed by its issuer.
        EXPECT_EQ(edoc_test::Valor(guardado[0][2].AsString(), "//n:protNFe/n:infProt/n:chNFe"), chave);
        EXPECT_NE(guardado[0][2].AsString().find("Signature"), std::string::npos);
    }
    EXPECT_EQ(Fila1("CIENCIAOPERACAO_CONFIRMADA || XML_DOWNLOAD || XML_EXPORTADO || ' ' || WEBSERVICE_RETORNO"),
              "SSS Download NFe gerado a partir da importação");
}

// A CT-e key of the carrier's series 1 and number n, with its check digit.
std::string ChaveCTe(int n) {
    const std::string s = std::to_string(n);
    const std::string chave43 = "3526032222222200012257001" + std::string(9 - s.size(), '0') + s + "100000001";
    return chave43 + std::to_string(edoc::DigitoChave(chave43));
}

// The CT-e of CTe() as its issuer sent it, for the tax service to keep:
// unless told otherwise the company is its sender and taker.
std::string CTeDoEmitente(const std::string& chave, const std::string& toma = "0",
                          const std::vector<std::string>& partes = {edoc_test::kCnpjDestinatario}) {
    const std::string proc = CTe(chave, toma, partes);
    const size_t inicio = proc.find("<CTe>"), fim = proc.find("</CTe>") + 6;
    std::string cte = proc.substr(inicio, fim - inicio);
    cte.replace(0, 5, "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\">");
    return cte.replace(cte.find("<infCte ") + 8, 0, "Id=\"CTe" + chave + "\" ");
}

// A CT-e is asked by the row's NSU: only the document of the row's own key
// is stored, and a row imported by hand, which has no NSU of the
// distribution, is not asked at all.
TEST_F(FilaGeraNota, ACTeIsStoredOnlyUnderItsOwnKey) {
    // The service numbers each party's copy: the carrier's 1, 3 and 5, the
    // company's 2, 4 and 6.
    std::vector<std::string> chaves;
    for (int n = 1; n <= 3; ++n) chaves.push_back(sefaz.peer_->Receber("CTe", CTeDoEmitente(ChaveCTe(n))));
    Distribuida(2, 1, chaves[0], "AUTORIZADA", "N", "N", "CTE");
    Distribuida(4, 1, chaves[2], "AUTORIZADA", "N", "N", "CTE");  // NSU 4 is the second's
    AbreFila();
    ImportaManual("manual.xml", CTe(ChaveCTe(7), "0", {edoc_test::kCnpjDestinatario}));
    auto baixa = [&](const std::string& chave) {
        f->redtResultado->Lines.Clear();
        f->vAborta = false;
        EXPECT_TRUE(Fq().Locate("CHAVE", rtl::Variant(chave))) << chave;
        ui().Click(f->btnForcarDownloadXML);
    };
    auto guardado = [&](const std::string& chave) {
        return Rows("SELECT ARQUIVO_XML FROM KORVA_FIS.MDE_XMLNFE WHERE CHAVE = '" + chave + "'");
    };

    baixa(chaves[0]);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Executando download da CTe.", "Download da CTeCTE concluído."}));
    ASSERT_EQ(guardado(chaves[0]).size(), 1u);
    EXPECT_EQ(edoc_test::Valor(guardado(chaves[0])[0][0].AsString(), "//c:protCTe/c:infProt/c:chCTe"), chaves[0]);

    baixa(chaves[2]);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Executando download da CTe.",
                                               "Download não realizado: 138 - Documento localizado"}));
    EXPECT_TRUE(f->vAborta);
    EXPECT_TRUE(guardado(chaves[2]).empty());
    EXPECT_TRUE(guardado(chaves[1]).empty());
    EXPECT_EQ(Scalar("SELECT CIENCIAOPERACAO_CONFIRMADA || XML_DOWNLOAD || XML_EXPORTADO FROM "
                     "KORVA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = 4").AsString(),
              "NNN");

    baixa(ChaveCTe(7));
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "Download não realizado: CTe importado manualmente, sem NSU da distribuição"}));
    EXPECT_TRUE(f->vAborta);
    ASSERT_EQ(guardado(ChaveCTe(7)).size(), 1u);
    EXPECT_EQ(guardado(ChaveCTe(7))[0][0].AsString(), CTe(ChaveCTe(7), "0", {edoc_test::kCnpjDestinatario}));
    EXPECT_EQ(Scalar("SELECT CIENCIAOPERACAO_CONFIRMADA || XML_DOWNLOAD || XML_EXPORTADO FROM "
                     "KORVA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '" + ChaveCTe(7) + "'").AsString(),
              "SSS");
}

// The distribution gives the company every CT-e it is named in: one the
// customer takes (the company only its sender) is no freight the company
// owes, and is refused before any screen opens.
TEST_F(FilaGeraNota, ACTeTheCompanyDoesNotTakeIsRefused) {
    const std::string cliente = "99999999000199";
    const std::string doCliente = sefaz.peer_->Receber(
        "CTe", CTeDoEmitente(ChaveCTe(1), "3", {edoc_test::kCnpjDestinatario, cliente, cliente, cliente}));
    const std::string daEmpresa = sefaz.peer_->Receber("CTe", CTeDoEmitente(ChaveCTe(2)));
    // Each party's copy numbered by its tax number: the carrier's, the
    // company's and the customer's 1, 2 and 3, then the carrier's and the
    // company's 4 and 5.
    Distribuida(2, 1, doCliente, "AUTORIZADA", "N", "N", "CTE");
    Distribuida(5, 1, daEmpresa, "AUTORIZADA", "N", "N", "CTE");
    Exec("UPDATE KORVA_VEN.ENTIDADE SET CPF_CNPJ = '" + std::string(kFornecedor) + "' WHERE ID_ENTIDADE = 10");
    AbreFila();
    EXPECT_FALSE(Gera(doCliente));
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().back(), "Não é permitido importar a chave " + doCliente + " Tomador diferente da empresa selecionada");
    EXPECT_TRUE(Gera(daEmpresa)) << ::testing::PrintToString(Log());
}

// The distribution also gives the company the NF-e it carries and those whose
// issuer authorised it to download them: none of them is its purchase.
TEST_F(FilaGeraNota, AnNFeMadeOutToAnotherCompanyIsRefused) {
    Exec("UPDATE KORVA_VEN.ENTIDADE SET CPF_CNPJ = '" + std::string(kFornecedor) + "' WHERE ID_ENTIDADE = 10");
    auto nfe = [](int numero, const std::string& dest, const std::string& grupo) {
        const std::string s = std::to_string(numero);
        const std::string chave43 = "3526032222222200012255001" + std::string(9 - s.size(), '0') + s + "100000001";
        const std::string chave = chave43 + std::to_string(edoc::DigitoChave(chave43));
        std::string xml = NFe(chave, dest);
        xml.insert(xml.find("</total>") + 8, grupo);
        return std::pair{chave, xml};
    };
    const std::string empresa = edoc_test::kCnpjDestinatario;
    const auto [transportada, xml1] =
        nfe(31, "99999999000199", "<transp><modFrete>0</modFrete><transporta><CNPJ>" + empresa + "</CNPJ></transporta></transp>");
    const auto [autorizada, xml2] = nfe(32, "99999999000199", "<autXML><CNPJ>" + empresa + "</CNPJ></autXML>");
    const auto [daEmpresa, xml3] = nfe(33, empresa, "");
    int id = 1;
    for (const std::string* x : {&xml1, &xml2, &xml3}) {
        const std::string chave = sefaz.peer_->Receber("NFe", *x);
        Distribuida(id++, 1, chave, "AUTORIZADA", "N", "N");
    }
    AbreFila();
    for (const std::string& chave : {transportada, autorizada}) {
        EXPECT_FALSE(Gera(chave)) << chave;
        ASSERT_FALSE(Log().empty());
        EXPECT_EQ(Log().back(), "Não é permitido importar a chave " + chave + " Tomador diferente da empresa selecionada");
    }
    Ciencia(daEmpresa);
    EXPECT_TRUE(Gera(daEmpresa)) << ::testing::PrintToString(Log());
}

TEST_F(FilaGeraNota, RefusingEventsVersionsAndAnExistingNote) {
    AbreFila();
    ImportaManual("a.xml", NFe(Chave(1), edoc_test::kCnpjDestinatario));
    const double id = Scalar("SELECT ID_MDECONSULTARETORNO FROM KORVA_FIS.MDE_CONSULTARETORNO").AsFloat();
    ASSERT_GT(id, 0);
    // An issuer who is no supplier of the plant.
    EXPECT_FALSE(Gera(Chave(1)));
    EXPECT_EQ(Log(), (std::vector<std::string>{"Consultando situação da NFe na Sefaz.",
                                               "Fornecedor não cadastrado! Chave de Acesso: " + Chave(1)}));
    Exec("UPDATE KORVA_VEN.ENTIDADE SET CPF_CNPJ = '" + std::string(kFornecedor) + "' WHERE ID_ENTIDADE = 10");
    const std::string recusa =
        "Não é permitido gerar entrada quando o evento do Manifesto é \"Desconhecimento da Operação\", \"Operação não "
        "realizada\" ou \"Desacordo(CTe)\"! Chave de acesso: " + Chave(1);
    struct Caso {
        const char* evento;
        bool recusado;
    };
    int historico = 1;
    for (const Caso& c : std::vector<Caso>{{"X", true}, {"3", true}, {"DO", true}, {"OR", true}, {"4", true},
                                           {"1", false}, {"2", false}, {"CO", false}, {"CC", false}}) {
        Evento(historico++, Chave(1), c.evento);
        const bool abriu = Gera(Chave(1));
        const std::vector<std::string> log = Log();
        EXPECT_EQ(std::count(log.begin(), log.end(), recusa), c.recusado ? 1 : 0) << c.evento;
        EXPECT_EQ(abriu, !c.recusado) << c.evento << " " << ::testing::PrintToString(log);
    }
    // A note with the key was made meanwhile (the list still shows the key).
    ui().Click(f->btnLocaliza);
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, CHAVE_ACESSO_NFE, "
         "DATA_ENTRADA) VALUES (9001, 1, 4567, '" + Chave(1) + "', DATE '2026-03-05')");
    EXPECT_FALSE(Gera(Chave(1), {}, false));
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().back().rfind("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\r"
                                 "Documento: 4567\rData de Entrada: ", 0),
              0u);
    EXPECT_NE(Log().back().find("\rChave de Acesso: " + Chave(1)), std::string::npos);
}

TEST_F(FilaGeraNota, LayoutsAndTheGTVe) {
    std::string nfe310 = NFe(Chave(2), edoc_test::kCnpjDestinatario);
    for (size_t p; (p = nfe310.find("versao=\"4.00\"")) != std::string::npos;) nfe310.replace(p, 13, "versao=\"3.10\"");
    AbreFila();
    ImportaManual("b.xml", nfe310);
    ImportaManual("c.xml", CTe(Chave(3), "3", {kFornecedor, kFornecedor, kFornecedor, edoc_test::kCnpjDestinatario}));
    EXPECT_FALSE(Gera(Chave(2)));
    const std::vector<std::string> log = Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe! Chave "
                                   "de Acesso: " + Chave(2));
    EXPECT_EQ(log.back(), "Erro ao importar XML: Operation aborted - Chave de Acesso: " + Chave(2));

    // A CT-e 3.00 of a registered carrier goes to the screen with the company's state.
    Exec("UPDATE KORVA_VEN.ENTIDADE SET CPF_CNPJ = '" + std::string(kFornecedor) + "' WHERE ID_ENTIDADE = 10");
    const bool abriu = Gera(Chave(3), [&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t) {
        EXPECT_EQ(t.nEspecie, "CTE");
        EXPECT_EQ(t.nChaveAcesso, Chave(3));
        EXPECT_EQ(t.UfEmpresa, "SP");
    });
    EXPECT_TRUE(abriu) << ::testing::PrintToString(Log());

    // A GTVe is marked invalid and ignored, and leaves the list.
    const double id = Scalar("SELECT ID_MDECONSULTARETORNO FROM KORVA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '" +
                             Chave(3) + "'").AsFloat();
    f->idFilaImportacao = id;
    f->redtResultado->Lines.Clear();
    rtl::TStringList gtve;
    gtve.SetText("<?xml version=\"1.0\"?><GTVeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"/>");
    EXPECT_THROW(f->retornaVersaoXML(gtve, "CTE"), rtl::EAbort);
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "Erro ao importar XML - Tipo GTVe!",
                         "Chave de Acesso Removida da Listagem, Clique no botão Localizar para atualizar!"}));
    EXPECT_EQ(Scalar("SELECT SITUACAO_NFE || ARQUIVO_XML_INVALIDO || IGNORAR_IMPORTACAO FROM "
                     "KORVA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '" + Chave(3) + "'").AsString(),
              "GTVeS1");
    ui().Click(f->btnLocaliza);
    EXPECT_FALSE(Fq().Locate("CHAVE", rtl::Variant(Chave(3))));
}


// ---- the exports -----------------------------------------------------------------------------------

TEST_F(Fila, TheXmlExportWritesEachTickedHeaderOncePerMonthFolder) {
    const fs::path base = pasta / "base";
    Exec("INSERT INTO KORVA_FIS.PARAMETRO_LIVROS (CODIGO_EMPRESA, CAMINHO_BASE) VALUES (1, '" + base.string() + "')");
    // Three received documents stored by hand, two of them noted in January.
    Abre();
    f->pgPrincipal->SetActivePage(f->tsImportacaoXML);
    f->cxDataInicial->SetDate(rtl::EncodeDate(2026, 1, 1));
    std::vector<std::string> arquivos;
    for (int i = 1; i <= 3; ++i) arquivos.push_back(Arquivo("n" + std::to_string(i) + ".xml", NFe(Chave(i), kEmpresa)));
    ui().AnswerFiles(arquivos);
    ui().Click(f->btnImportarManual);
    const char* entradas[] = {"2024-01-31", "2024-01-15", "2024-02-01"};
    for (int i = 1; i <= 3; ++i)
        Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO, "
             "ORIGEM, DATA_ENTRADA, CHAVE_ACESSO_NFE) VALUES (" + std::to_string(9100 + i) + ", 1, " +
             std::to_string(100 + i) + ", 'A', 'M', DATE '" + entradas[i - 1] + "', '" + Chave(i) + "')");
    // A header without stored XML is not listed.
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO, ORIGEM, "
         "DATA_ENTRADA, CHAVE_ACESSO_NFE) VALUES (9200, 1, 200, 'C', 'M', DATE '2024-01-20', '" + Chave(9) + "')");

    const fs::path mes = base / "11111111000111" / "2024-01";
    int exportacoes = 0;
    ui().OnModal<TF_Nota_Entrada_ExportarXml>("TF_Nota_Entrada_ExportarXml", [&](TF_Nota_Entrada_ExportarXml& d) {
        EXPECT_EQ(d.Caption(), "Exportar XML");
        EXPECT_EQ(d.B_Grava->Caption(), "&Exportar");
        EXPECT_EQ(d.lbCaminho->Caption(), base.string());
        EXPECT_EQ(d.lbLegendaCanceladas->Font.Color, f->CkbCanceladas->Font.Color);
        // With "<Todas>" a company code of seven digits shows whole.
        EXPECT_GE(d.view_NotasEntrada->GetColumnByFieldName("CODIGO_EMPRESA")->Width,
                  vcl::GridBestFitWidth(d.grd_NotasEntrada, "Emp.", {"9960001"}, 0));
        // The server's date: nothing of 2024 yet.
        EXPECT_EQ(d.Q_Nota_Entrada->RecordCount(), 0);
        d.DataInicialEd->SetDate(rtl::EncodeDate(2024, 1, 1));
        d.DataFinalEd->SetDate(rtl::EncodeDate(2024, 1, 31));
        d.AtualizaDados();
        ASSERT_EQ(d.Q_Nota_Entrada->RecordCount(), 2);
        ui().Click(d.B_Grava);
        EXPECT_TRUE(ui().Shown("Não há notas fiscais selecionadas."));
        ui().Click(d.b_SelecionarTodos);
        EXPECT_EQ(d.ContaSelecionadas(), 2);
        ui().AnswerTo("Deseja exportar", vcl::mrNo);
        ui().Click(d.B_Grava);
        EXPECT_FALSE(fs::exists(mes));
        ui().AnswerTo("Deseja exportar", vcl::mrYes);
        ui().Click(d.B_Grava);
        EXPECT_TRUE(ui().Shown("Arquivos exportados com sucesso no caminho \"" + base.string() + "\"!"));
        EXPECT_EQ(d.ContaSelecionadas(), 0);
        ++exportacoes;
        // A second run leaves the files as they are and still reports success.
        rtl::WriteFileText((mes / ("NF" + Chave(1) + ".xml")).string(), "mexido");
        ui().Click(d.b_InverterSelecao);
        ui().AnswerTo("Deseja exportar", vcl::mrYes);
        ui().ClearLog();
        ui().Click(d.B_Grava);
        EXPECT_TRUE(ui().Shown("Arquivos exportados com sucesso"));
        // Another company in the combo: the dates bring the workspace's back.
        ASSERT_TRUE(ui().Select(d.Combo_Empresa, "<Todas>"));
        d.Combo_EmpresaCloseUp(d.Combo_Empresa);
        d.DataFinalEd->SetDate(rtl::EncodeDate(2024, 2, 29));
        d.DataFinalEdPropertiesEditValueChanged(d.DataFinalEd);
        EXPECT_EQ(d.Combo_Empresa->KeyValue().AsInteger(), 1);
        EXPECT_EQ(d.Q_Nota_Entrada->RecordCount(), 3);
        ui().Click(d.B_Sair);
    });
    ui().Click(f->btnExportarXML);
    EXPECT_EQ(exportacoes, 1);
    EXPECT_EQ(F_Nota_Entrada_ExportarXml, nullptr);
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(mes)) nomes.push_back(e.path().filename().string());
    std::sort(nomes.begin(), nomes.end());
    EXPECT_EQ(nomes, (std::vector<std::string>{"NF" + Chave(1) + ".xml", "NF" + Chave(2) + ".xml"}));
    EXPECT_EQ(rtl::ReadFileText((mes / ("NF" + Chave(1) + ".xml")).string()), "mexido");
    EXPECT_EQ(rtl::ReadFileText((mes / ("NF" + Chave(2) + ".xml")).string()), NFe(Chave(2), kEmpresa));

    // Without a base folder nothing is written.
    Exec("UPDATE KORVA_FIS.PARAMETRO_LIVROS SET CAMINHO_BASE = NULL");
    fs::remove_all(base);
    ui().OnModal<TF_Nota_Entrada_ExportarXml>("TF_Nota_Entrada_ExportarXml", [&](TF_Nota_Entrada_ExportarXml& d) {
        d.DataInicialEd->SetDate(rtl::EncodeDate(2024, 1, 1));
        d.AtualizaDados();
        ui().Click(d.b_SelecionarTodos);
        ui().Click(d.B_Grava);
        EXPECT_TRUE(ui().Shown("É necessário configurar o Caminho Base na aba \"Importação XML\" dos Parâmetros Fiscais."));
        ui().Click(d.B_Sair);
    });
    ui().Click(f->btnExportarXML);
    EXPECT_FALSE(fs::exists(base));
}

TEST_F(FilaDownload, TheDanfeExportMergesOneAndZipsSeveral) {
    std::vector<std::string> chaves;
    for (int i = 0; i < 2; ++i) {
        chaves.push_back(NaSefaz(761 + i, i + 1));
        Ciencia(chaves.back());
    }
    AbreFila();
    for (const std::string& c : chaves) {
        ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(c)));
        ui().Click(f->btnForcarDownloadXML);
    }
    std::vector<std::string> abertos;
    foundation_detail::IniciaPrograma() = [&](const std::vector<std::string>& a) {
        abertos.push_back(a.back());
        return true;
    };
    auto marca = [&](const std::string& c) {
        ASSERT_TRUE(Fq().Locate("CHAVE", rtl::Variant(c)));
        Fq().Edit();
        Fq().FieldByName("check").SetAsInteger(1);
        Fq().Post();
    };
    const fs::path destino = pasta / "danfes";
    fs::create_directories(destino);
    ui().Click(f->btnLocaliza);
    f->redtResultado->Lines.Clear();
    ui().Click(f->btnArquivoRTM);
    EXPECT_EQ(Log(), std::vector<std::string>{"Nenhuma nota foi selecionada para gerar a entrada!"});

    // One: its PDF in the folder and a merged copy opened.
    marca(chaves[0]);
    ui().AnswerDirectory(destino.string());
    ui().Click(f->btnArquivoRTM);
    EXPECT_TRUE(fs::exists(destino / (chaves[0] + "-NFE.pdf"))) << ::testing::PrintToString(Log())
                                                                 << ::testing::PrintToString(ui().Texts());
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(fs::path(abertos[0]).filename().string().rfind("Danfe", 0), 0u);
    EXPECT_EQ(rtl::ReadFileText(abertos[0]).rfind("%PDF", 0), 0u);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 25").AsInteger(), 0);

    // Two: one archive holding both, and the message.
    marca(chaves[1]);
    ui().AnswerDirectory(destino.string());
    ui().Click(f->btnArquivoRTM);
    EXPECT_TRUE(ui().Shown("Danfe/Dactes(s) exportado(s) com sucesso!"));
    const std::string zip = (destino / "ArquivosCompactados - .zip").string();
    ASSERT_TRUE(fs::exists(zip));
    // The members' names stand in the archive's headers.
    const std::string bytes = rtl::ReadFileText(zip);
    for (const std::string& c : chaves) EXPECT_NE(bytes.find(c + "-NFE.pdf"), std::string::npos) << c;
    EXPECT_EQ(abertos.size(), 1u);
    foundation_detail::IniciaPrograma() = nullptr;
    fs::remove(abertos[0]);  // the merged copy stays in the temporary folder
}


// ---- the cargo system's CT-e -------------------------------------------------------------------------

class FilaMultiCte : public Fila {
protected:
    void SetUp() override {
        Fila::SetUp();
        Exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
             "POSSUI_CENTRO_CUSTO) VALUES (4410, 1, 331020, 'FRETES SOBRE VENDAS', 1)");
        Exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (77, 'EXPEDICAO', 1)");
    }
    // The cargo system's CT-e of a load (or of complementary freight), issued
    // on 2026-03-02, with its queue row.
    void Cte(int id, bool complementar, const std::string& xml) {
        Distribuida(id, 1, Chave(id), "AUTORIZADA", "S", "S", "CTE");
        const std::string tabela = complementar ? "KORVA_VEN.MULTICTE_COMPLEMENTAR (ID_MULTICTE_COMPLEMENTAR, "
                                                : "KORVA_VEN.ITEM_MULTICTE (SEQUENCIAL_ROMANEIO, ID_ITEM_MULTICTE, ";
        Exec("INSERT INTO " + tabela + "INTEGRADO, PROTOCOLO_INTEGRACAO, CTE_NUMERO, CTE_SERIE, CTE_CHAVE_ACESSO, "
             "CTE_DATA_EMISSAO, CTE_SITUACAO, CTE_XML, CTE_LOG_ERROS, CTE_FINALIZADO) VALUES (" +
             (complementar ? "" : "9001, ") + std::to_string(id) + ", 1, " + std::to_string(500 + id) + ", 77, 2, '" +
             Chave(id) + "', TIMESTAMP '2026-03-02 08:00:00', 'A', " +
             (xml.empty() ? std::string("NULL") : "'" + xml + "'") + ", 'erro antigo', 0)");
    }
    void Regras(const char* inicio) {
        Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET INICIO_IMPOSTO_ENTRADA_AUTO = ") + inicio);
    }
    void Parametros(const char* categoria, const char* complementar, const char* conta, const char* objeto) {
        Exec(std::string("UPDATE KORVA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = ") + categoria +
             ", MULTICTE_COMP_CATEGORIA = " + complementar + ", MULTICTE_CONTA_CONTABIL = " + conta +
             ", MULTICTE_OBJETO_CUSTO = " + objeto + " WHERE CODIGO_EMPRESA = 1");
    }
    TF_Nota_Entrada_Novo* AbreAba() {
        Abre();
        f->pgPrincipal->SetActivePage(f->tsMultiCte);
        f->cxDataInicialMultiCTE->SetDate(rtl::EncodeDate(2026, 3, 1));
        f->cxDataFinalMultiCTE->SetDate(rtl::EncodeDate(2026, 3, 31));
        ui().Click(f->btnLocaliza);
        return f;
    }
    // "Importar Multi CTe" on the row of the CT-e; its error column afterwards.
    std::string Importa(int id) {
        EXPECT_TRUE(f->Q_MultiCTE->Locate("CTE_CHAVE_ACESSO", rtl::Variant(Chave(id)))) << id;
        ui().Click(f->btnImportarMultiCTE);
        EXPECT_FALSE(f->pnlGerandoNota->Visible());
        const std::string tabela = id >= 10 ? "KORVA_VEN.MULTICTE_COMPLEMENTAR" : "KORVA_VEN.ITEM_MULTICTE";
        const rtl::Variant v = Scalar("SELECT CTE_LOG_ERROS FROM " + tabela + " WHERE PROTOCOLO_INTEGRACAO = " +
                                      std::to_string(500 + id));
        return v.IsNullOrEmpty() ? std::string() : v.AsString();
    }
};

TEST_F(FilaMultiCte, EachConfigurationGapIsWrittenIntoTheRow) {
    const std::string cte = CTe(Chave(1), "3", {kFornecedor, kFornecedor, kFornecedor, kEmpresa});
    Cte(1, false, "");   // no XML
    Cte(10, true, cte);  // complementary freight
    AbreAba();
    // Both kinds are listed with their situation text.
    ASSERT_EQ(f->Q_MultiCTE->RecordCount(), 2);
    ASSERT_TRUE(f->Q_MultiCTE->Locate("CTE_CHAVE_ACESSO", rtl::Variant(Chave(10))));
    EXPECT_EQ(f->Q_MultiCTE->FieldByName("TIPO").AsString(), "MultiCTe Complementar");
    EXPECT_EQ(f->Q_MultiCTE->FieldByName("DESCRICAO_CTE_SITUACAO").AsString(), "Autorizada");
    // The note's columns under their own band.
    ASSERT_EQ(f->view_MultiCTE->Bands.Count(), 2);
    EXPECT_EQ(f->view_MultiCTE->Bands[1]->Caption, "Nota Entrada");
    auto* documento = dynamic_cast<vcl::TcxGridDBBandedColumn*>(
        f->view_MultiCTE->GetColumnByFieldName("DOCUMENTO_NOTA_ENTRADA"));
    ASSERT_NE(documento, nullptr);
    EXPECT_EQ(documento->Position.BandIndex, 1);
    EXPECT_EQ(dynamic_cast<vcl::TcxGridDBBandedColumn*>(f->view_MultiCTE->GetColumnByFieldName("CTE_NUMERO"))
                  ->Position.BandIndex,
              0);

    const std::string semRegras =
        "É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte";
    struct Caso {
        const char* inicio;                   // the rules' start (NULL: off)
        const char* categoria, *complementar, *conta, *objeto;
        int id;
        std::string erro;
    };
    const std::string categoria = "Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!\r"
                                  "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> \"Categoria CTe\".";
    const std::vector<Caso> casos = {
        {"NULL", "70", "71", "4410", "77", 1, semRegras},
        {"DATE '2026-03-03'", "70", "71", "4410", "77", 1,
         "Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático"},
        // The start day itself passes the rules; the normal category does not serve the complementary CT-e.
        {"DATE '2026-03-02'", "70", "0", "4410", "77", 10, categoria},
        {"DATE '2026-03-02'", "0", "71", "4410", "77", 1, categoria},
        {"DATE '2026-03-02'", "70", "71", "0", "77", 1,
         "Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!\rVerifique em: Parâmetros "
         "Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Conta Contábil\"."},
        {"DATE '2026-03-02'", "70", "71", "4410", "0", 1,
         "Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!\rVerifique em: Parâmetros "
         "Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Objeto de Custo\"."},
        {"DATE '2026-03-02'", "70", "71", "4410", "77", 1,
         "Erro ao importar XML do CTe: Chave de Acesso: " + Chave(1) + " não encontrada!"},
        // An account of company 1's branch serves its parameters.
        {"DATE '2026-03-02'", "70", "71", "4430", "77", 1,
         "Erro ao importar XML do CTe: Chave de Acesso: " + Chave(1) + " não encontrada!"},
    };
    Exec("INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 3)");
    Exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
         "POSSUI_CENTRO_CUSTO) VALUES (4430, 3, 331030, 'FRETES FILIAL', 1)");
    for (const Caso& c : casos) {
        Regras(c.inicio);
        Parametros(c.categoria, c.complementar, c.conta, c.objeto);
        const std::string erro = Importa(c.id);
        EXPECT_EQ(erro.rfind(c.erro, 0), 0u) << c.inicio << " " << c.categoria << "/" << c.complementar << " "
                                              << c.conta << " " << c.objeto << ": " << erro;
    }
    // The complementary CT-e takes its own category and reaches the hidden
    // screen, whose refusal stands in the row.
    Parametros("0", "71", "4410", "77");
    EXPECT_EQ(Importa(10), "Operation aborted");
    EXPECT_EQ(f->id_categoria_MultiCTe, 71);
    ASSERT_TRUE(f->Q_MultiCTE->Locate("CTE_CHAVE_ACESSO", rtl::Variant(Chave(10))));
    EXPECT_TRUE(f->Q_MultiCTE->FieldByName("SEQUENCIAL_NOTA_ENTRADA").IsNull());
    // Nothing of the runs stays installed.
    EXPECT_FALSE(vcl::TApplication::Instance().OnException);
    EXPECT_FALSE(U_Nota_Entrada_Flags::ImportacaoMultiCTe);
}

// A GTVe among the cargo system's CT-e: refused into its row, and the mark
// falls on its own queue row.
TEST_F(FilaMultiCte, AGTVeMarksItsOwnQueueRow) {
    Cte(2, false, "<?xml version=\"1.0\"?><GTVeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"/>");
    Regras("DATE '2026-03-02'");
    Parametros("70", "71", "4410", "77");
    AbreAba();
    EXPECT_EQ(Importa(2), "Erro ao importar XML: Operation aborted - Chave de Acesso: " + Chave(2));
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "Erro ao importar XML - Tipo GTVe!",
                         "Chave de Acesso Removida da Listagem, Clique no botão Localizar para atualizar!"}));
    EXPECT_EQ(Scalar("SELECT SITUACAO_NFE || ARQUIVO_XML_INVALIDO || IGNORAR_IMPORTACAO FROM "
                     "KORVA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = 2").AsString(),
              "GTVeS1");
}

// The bar's "Documento" on the cargo tab searches the number of the inbound
// note made from the CT-e (the note's band).
TEST_F(FilaMultiCte, TheDocumentSearchFindsTheNoteMadeFromTheCte) {
    const std::string cte = CTe(Chave(1), "3", {kFornecedor, kFornecedor, kFornecedor, kEmpresa});
    Cte(1, false, cte);
    Cte(10, true, cte);
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, CHAVE_ACESSO_NFE, "
         "DATA_ENTRADA) VALUES (9001, 1, 4567, '" + Chave(10) + "', DATE '2026-03-05')");
    AbreAba();
    ASSERT_EQ(f->Q_MultiCTE->RecordCount(), 2);
    f->ComboCampo->SetItemIndex(0);
    struct Caso {
        const char* texto;
        int linhas;
    };
    for (const Caso& c : {Caso{"4567", 1}, Caso{"501", 0}, Caso{"", 2}}) {
        f->Word_Search->SetText(c.texto);
        ui().Click(f->btnLocaliza);
        EXPECT_EQ(f->Q_MultiCTE->RecordCount(), c.linhas) << c.texto;
    }
    f->Word_Search->SetText("4567");
    ui().Click(f->btnLocaliza);
    ASSERT_EQ(f->Q_MultiCTE->RecordCount(), 1);
    EXPECT_EQ(f->Q_MultiCTE->FieldByName("CTE_CHAVE_ACESSO").AsString(), Chave(10));
    EXPECT_EQ(f->Q_MultiCTE->FieldByName("DOCUMENTO_NOTA_ENTRADA").AsInteger(), 4567);
    for (const std::string& t : ui().Failures()) ADD_FAILURE() << t;
}

}  // namespace fila_xml_teste
