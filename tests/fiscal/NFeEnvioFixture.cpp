/*
 * Seeds a test database with an issuing company, its parties and invoices, then drives the
 * invoice-sending forms through scripted clicks and answers and checks what ends up in the tables,
 * the log and the exported files. SetUp must run first: it writes the base rows that the later
 * inserts refer to and creates the form kept in f. Tests then add invoices with Nota or NaLista,
 * or have the database bill an order through Fatura, and act on the screen inside Gerenciar or
 * NaTelaDoServidor. The helpers share erp, f, dir and peer_, and link their rows through fixed ids
 * such as 21100, so several of them fit one call per test.
 */
#include "NFeEnvioFixture.h"

#include <filesystem>

#include "EdocTextos.h"
#include "ServidorSmtp.h"
#include "edoc/Components.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Comum.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "report/Report.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "vcl/ComCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace fiscaltest {

// Looks at the visible buttons placed directly in the group box and returns the captions of the
// pairs whose rectangles intersect. An empty result means no overlap. The inner loop starts at i +
// 1, so a pair is reported once and a button is not compared with itself.
std::vector<std::string> BotoesSobrepostos(const TF_eDoc_Base& t) {
    std::vector<const vcl::TcxButton*> botoes;
    for (int i = 0; i < t.GroupBoxEdoc->ControlCount(); ++i)
        if (auto* b = dynamic_cast<const vcl::TcxButton*>(t.GroupBoxEdoc->Controls(i)); b && b->Visible())
            botoes.push_back(b);
    std::vector<std::string> sobrepostos;
    for (size_t i = 0; i < botoes.size(); ++i)
        for (size_t j = i + 1; j < botoes.size(); ++j) {
            const vcl::TcxButton &a = *botoes[i], &b = *botoes[j];
            // Strict comparisons let buttons share an edge: with a at Left 0 and Width 75 and b at
            // Left 75, 75 < 75 is false and the pair is not reported. At Left 74 it would be, if
            // they also meet vertically.
            if (a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
                b.Top < a.Top + a.Height)
                sobrepostos.push_back(a.Caption() + " / " + b.Caption());
        }
    return sobrepostos;
}

// Draws items of the combo by hand and inspects the recorded canvas operations. Item 1 must keep
// its grey text and a plain background even when selected, while item 2 takes the usual highlight
// colours; that contrast is what the four cases pin down.
void ConfereDesenhoModoSemFSDA(vcl::TComboBox& modo) {
    const vcl::TRect r{0, 0, modo.Width, 16};
    const struct {
        int item;
        bool realcado;
        vcl::TColor fundo, letra;
    } casos[] = {{1, false, vcl::clWindow, vcl::TColor(0x808080)},
                 {1, true, vcl::clWhite, vcl::TColor(0x808080)},
                 {0, false, vcl::clWindow, vcl::clBlack},
                 {2, true, vcl::clHighlight, vcl::clWhite}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.item << " " << c.realcado);
        const vcl::TCanvasOps ops =
            modo.DrawItem(c.item, r, c.realcado ? vcl::TOwnerDrawState{vcl::odSelected} : vcl::TOwnerDrawState{});
        // The checks below index the last two operations, so with fewer than two the size_t
        // subtraction would wrap or hit the wrong one. The assertion leaves the function, and the
        // remaining cases are then not drawn.
        ASSERT_GE(ops.size(), 2u);
        EXPECT_EQ(ops.front().Kind, vcl::TCanvasOpKind::Fill);
        EXPECT_EQ(ops.front().Rect, r);
        // The last two operations must be the background and then the text over it. With exactly
        // two operations this is the same fill as ops.front(), which satisfies both checks; with
        // more, an earlier fill may have been painted over.
        const vcl::TCanvasOp& fundo = ops[ops.size() - 2];
        EXPECT_EQ(fundo.Kind, vcl::TCanvasOpKind::Fill);
        EXPECT_EQ(fundo.Color, c.fundo);
        const vcl::TCanvasOp& texto = ops.back();
        EXPECT_EQ(texto.Kind, vcl::TCanvasOpKind::Text);
        EXPECT_EQ(texto.Text, modo.Items[c.item]);
        EXPECT_EQ(texto.Color, c.letra);
        EXPECT_EQ(texto.Rect.Left, 0);
        EXPECT_EQ(texto.Rect.Top, 0);
    }
}

// Gives one string per page, with a line break after each text item. A page without text still
// adds an empty string, so the index in the result remains the page index.
std::vector<std::string> TextosDoRelatorio(rpt::TCustomReport& r) {
    std::vector<std::string> paginas;
    for (const rpt::TPage& p : r.Pages()) {
        std::string t;
        for (const rpt::TPageItem& i : p.Items)
            if (i.Kind == rpt::TItemKind::Text) t += i.Text + "\n";
        paginas.push_back(t);
    }
    return paginas;
}

void NFeNativoTest::SetUp() {
    rtl::SetClock({});  // the peer checks certificates and dates against today
    SefazTest::SetUp();
    dir = std::make_unique<PastaDoTeste>("fat-nfe-envio-");
    // Later helpers count on these ids: company 1 issues the invoices, 21001 is the carrier and
    // 21002 the recipient that Nota writes. The customer row for 21002 comes after its ENTIDADE
    // row because it points to it.
    erp.Script(
        "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CGC, UF, TIPO_PESSOA, ENDERECO, "
        "NUMERO, BAIRRO, CODIGO_MUNICIPIO, CIDADE, CEP, FONE, INSCRICAO_ESTADUAL, REGIME_TRIBUTARIO) VALUES (1, "
        "'FRIGORIFICO MODELO LTDA', 'FRIGOMODELO', '12.345.678/0001-90', 'SP', 'J', 'RODOVIA SP 300', 'KM 12', "
        "'DISTRITO INDUSTRIAL', '3550308', 'SAO PAULO', '01001-000', '(11) 3333-4444', '123.456.789.012', 3);"
        "INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ, FUSO_HORARIO) VALUES ('SP', 'SAO PAULO', '35', '-03:00');"
        "INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ, FUSO_HORARIO) VALUES ('MG', 'MINAS GERAIS', '31', '-03:00');"
        "INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE) VALUES (1, 1, 2);"
        "INSERT INTO KORVA.CONFIG_KORVA (CODIGO_PAIS_EMPRESA) VALUES (1058);"
        "INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_DELIMITADOR, VERSAO_XML, "
        "EDOC_MOTIVOS_CONTINGENCIA) VALUES (1, 'N', '|', '4.00', 'Sefaz fora');"
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, INSCRICAO_ESTADUAL, ENDERECO, CIDADE, UF) "
        "VALUES (21001, 'TRANSPORTES RAPIDO LTDA', '11.222.333/0001-81', '987654326098', 'RUA DAS CARRETAS 55', "
        "'SAO PAULO', 'SP');"
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (21002, 'CASA DE CARNES BH', "
        "'98.765.432/0001-98', 'MG');"
        "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE, CONSUMIDOR_FINAL) VALUES "
        "(21002, 'CASA DE CARNES BH', 'MG', 21002, 0)");
    // The plant's session: Brazilian dates and the decimal comma, as the
    // module's own connection sets them.
    erp.Exec("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    // The cast gives null if the factory returns another form class. The assertion then ends SetUp
    // before Preparar dereferences f, and TearDown copes with the null.
    f = dynamic_cast<TF_eDoc_Nativo*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
    ASSERT_NE(f, nullptr);
    Preparar(*f->spdNFe);
    f->lblAmbiente->SetCaption("Homologação");
}

// Undoes SetUp in reverse: the form goes first, while the test folder and the base fixture's state
// still exist for it.
void NFeNativoTest::TearDown() {
    if (f) f->Free();
    dir.reset();
    SefazTest::TearDown();
}

// Inserts an invoice in situation 'D' with its stock note, its items and, on request, two
// receivables and a referenced document. The access key is returned even when semChave stores NULL
// in the column, so a test can still compare against the key the data would give.
std::string NFeNativoTest::Nota(const TNotaTeste& n) {
    // A zero numero means the id doubles as the document number.
    const long numero = n.numero ? n.numero : n.id;
    const rtl::TDateTime agora = rtl::Now();
    // The key is built from the same values the row receives: number, emission form, numeric code
    // and the year and month of agora. For number 21101 the numeric code is 10021101, here and in
    // CODIGO_NUMERICO. Change one side and the key no longer describes its invoice.
    const std::string chave = edoc_test::Chave("35", rtl::FormatDateTime("yymm", agora), edoc_test::kCnpjEmitente,
                                               "55", 1, numero, n.formaEmissao, 10000000 + numero);
    const std::string id = std::to_string(n.id);
    // The SQL quotes are part of the value, since it is pasted into the statement as it stands.
    const std::string ie = n.destinatarioUf == "SP" ? "'110042490114'" : "'0623079040081'";
    // The moment is bound as a parameter, so it doesn't depend on the session's date format, and
    // the three :AGORA columns receive the same instant that gave the key its month.
    oraemu::Params p{{"AGORA", agora, false}};
    // Product and invoice totals are 1000 per item, so three items give 3000. The ICMS base of
    // 1000, ICMS of 180 and FCP of 20 are those of a single odd item, which agrees with the item
    // rows for one or two items.
    erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, "
             "CHAVE_ACESSO, CODIGO_NUMERICO, SITUACAO, FORMA_EMISSAO, TIPO_DOCUMENTO, ORIGEM, FINALIDADE_EMISSAO, "
             "DATA_EMISSAO, DATA_SAIDA_ENTRADA, NATUREZA_OPERACAO, ID_ENTIDADE_DEST, NOME_DEST, CNPJ_CPF_DEST, "
             "DEST_INDICADOR_IE, INSCRICAO_ESTADUAL_DEST, LOGRADOURO_DEST, NUMERO_DEST, BAIRRO_DEST, "
             "CODIGO_MUNICIPIO_DEST, "
             "MUNICIPIO_DEST, UF_DEST, CEP_DEST, DEST_EMAIL, VALOR_BASE_ICMS, VALOR_ICMS, VALOR_FCP, VALOR_PRODUTOS, "
             "VALOR_TOTAL, MODALIDADE_FRETE, ID_ENTIDADE_TRANSP, NOME_TRANSP, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, "
             "PESO_LIQUIDO, PESO_BRUTO, INFORMACOES_COMPLEMENTARES, DATA_CRIACAO) VALUES (" +
                 id + ", 1, " + std::to_string(numero) + ", 1, " + (n.semChave ? std::string("NULL") : "'" + chave + "'") +
                 ", " + std::to_string(10000000 + numero) + ", 'D', " + std::to_string(n.formaEmissao) +
                 ", 1, 'F', 1, :AGORA, :AGORA, 'VENDA DE PRODUCAO DO ESTABELECIMENTO', 21002, 'CASA DE CARNES BH', "
                 "'98.765.432/0001-98', 1, " + ie + ", 'AV AFONSO PENA', '1000', 'CENTRO', " +
                 (n.destinatarioUf == "SP" ? "'3550308', 'SAO PAULO'" : "'3106200', 'BELO HORIZONTE'") + ", '" +
                 n.destinatarioUf + "', '30130-001', 'compras@cliente.com.br', 1000, 180, 20, " +
                 std::to_string(1000 * n.itens) + ", " + std::to_string(1000 * n.itens) +
                 ", 0, 21001, 'TRANSPORTES RAPIDO LTDA', 40, 'CAIXA', 800.5, 820.75, 'PEDIDO 4521', :AGORA)",
             p);
    // The stock note takes the invoice's id as its own sequence number. NaLista and the
    // receivables below rely on that to reach it without a lookup.
    erp.Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
             "SITUACAO) VALUES (" + id + ", 1, " + std::to_string(numero) + ", " + id + ", 'G')");
    for (int i = 1; i <= n.itens; ++i) {
        // Item ids are the invoice id times ten plus the position: invoice 21101 has 211011,
        // 211012 and so on. An eleventh item would get 211021, the first item id of invoice 21102,
        // so invoices with neighbouring ids must stay within ten items.
        const std::string item = std::to_string(n.id * 10 + i);
        // 1: CST 00 with 2 % FCP in an 18 % rate; 2: CST 60 with PIS and COFINS 07.
        const bool primeiro = i % 2 == 1;
        // The amounts of an odd item follow from 40 x 25 = 1000: 18 % gives 180, 2 % gives 20,
        // 1.65 % gives 16.5 and 7.6 % gives 76. An even item leaves those bases and rates NULL.
        // PEDIDO_CLIENTE carries a blank on both sides, so whoever reads it meets untrimmed text.
        erp.Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, CODIGO_PRODUTO, DESCRICAO, NCM, CFOP, "
                 "UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, UNIDADE_TRIBUTAVEL, QUANTIDADE_TRIBUTAVEL, "
                 "VALOR_UNITARIO_TRIBUTAVEL, INDICADOR_TOTAL, SITUACAO_ICMS, MODALIDADE_BC, BASE_ICMS, ALIQUOTA_ICMS, "
                 "VALOR_ICMS, BASE_FCP, ALIQUOTA_FCP, VALOR_FCP, ENQUADRAMENTO_IPI, CST_IPI, CST_PIS, BASE_PIS, "
                 "ALIQUOTA_PIS, VALOR_PIS, CST_COFINS, BASE_COFINS, ALIQUOTA_COFINS, VALOR_COFINS, ALIQUOTA_ST_CONSUMIDOR, "
                 "VALOR_ICMS_SUBSTITUTO, PEDIDO_CLIENTE) "
                 "VALUES (" + item + ", " + id + ", '" + std::to_string(1000 + i) +
                 "', 'CARNE BOVINA DESOSSADA RESFRIADA', '02013000', '6101', 'KG', 40, 25, 1000, 'KG', 40, 25, 1, " +
                 (primeiro ? "'000', 3, 1000, 18, 180, 1000, 2, 20, '999', '53', '01', 1000, 1.65, 16.5, '01', 1000, 7.6, 76, NULL, "
                            "NULL"
                           : "'060', NULL, NULL, NULL, NULL, NULL, NULL, NULL, '999', '53', '07', NULL, NULL, NULL, '07', "
                             "NULL, NULL, NULL, 0, 0") +
                 ", ' PED4521 ')");
    }
    // Two instalments of 500 per item, due 30 and 60 days from today, add up to the invoice total:
    // with two items, 1000 + 1000 = 2000.
    if (n.parcelas)
        for (int p2 = 1; p2 <= 2; ++p2)
            erp.Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, PARCELA, "
                     "DATA_VENCIMENTO, VALOR) VALUES (" + std::to_string(n.id * 10 + p2) + ", " + id +
                     ", " + std::to_string(p2) + ", TRUNC(SYSDATE) + " + std::to_string(30 * p2) + ", " +
                     std::to_string(500 * n.itens) + ")");
    // The same referenced key goes into both tables, one row tied to the stock note and the other
    // to the invoice. It has its own number, 99, and a fixed month, so it can't be taken for the
    // key of the invoice itself.
    if (n.referencia) {
        const std::string ref = edoc_test::Chave("35", "2312", edoc_test::kCnpjEmitente, "55", 1, 99, 1, 99);
        erp.Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, SEQUENCIAL_NOTA_SAIDA, "
                 "CHAVE_ACESSO) VALUES (" + id + ", " + id + ", '" + ref + "')");
        erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_NOTA_FISCAL, CHAVE_ACESSO) "
                 "VALUES (" + id + ", " + id + ", '" + ref + "')");
    }
    return chave;
}

// Copies the lines in order into a vector, which a test can compare whole with an expected list.
std::vector<std::string> NFeNativoTest::Linhas(const rtl::TStringList& l) {
    std::vector<std::string> r;
    for (int i = 0; i < l.Count(); ++i) r.push_back(l[i]);
    return r;
}

// A NULL comes back as an empty string, so callers test for a missing value with empty(). The two
// can't be told apart here, which matches Oracle, where an empty string is NULL.
std::string NFeNativoTest::Valor(const std::string& sql) {
    rtl::Variant v = erp.Scalar(sql);
    return v.IsNull() ? std::string() : v.AsString();
}

// Creates a receivable of 500 in situation 'A' and a receipt of 120 against it, which leaves 380
// open. With nota zero the receivable belongs to no stock note.
void NFeNativoTest::RecebidoEmParte(int titulo, int nota) {
    const std::string t = std::to_string(titulo);
    erp.Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, PARCELA, VALOR, "
             "SITUACAO) VALUES (" + t + ", " + (nota ? std::to_string(nota) : std::string("NULL")) + ", 2, 500, 'A')");
    erp.Exec("INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, "
             "VALOR_LIQUIDO, DATA) VALUES (" + t + ", 1, 120, 120, TRUNC(SYSDATE))");
}

// Joins both columns with a slash so one comparison covers them, as in "A/120". A NULL amount adds
// nothing to the concatenation and leaves the slash at the end.
std::string NFeNativoTest::SituacaoERecebido(int titulo) {
    return Valor("SELECT SITUACAO || '/' || VALOR_RECEBIDO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                 std::to_string(titulo));
}

// Creates shipping list 21100, puts the given invoices on it and registers its number through
// InsereClausulaIn once the rows are there. The number is fixed, so this is for one call per test;
// further invoices join the same list through NaLista. The keys come back in the order of notas.
std::vector<std::string> NFeNativoTest::Romaneio(std::vector<TNotaTeste> notas) {
    std::vector<std::string> chaves;
    erp.Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO) VALUES (21100, 1, 'A')");
    for (const TNotaTeste& n : notas) chaves.push_back(NaLista(n));
    U_KORVA::InsereClausulaIn(14, 21100.0);
    return chaves;
}

// Adds an invoice to list 21100 through an order with the same id. Nota has to run first, because
// the UPDATE at the end changes the stock note that it inserts and would otherwise match no row.
std::string NFeNativoTest::NaLista(const TNotaTeste& n) {
    const std::string chave = Nota(n);
    const std::string id = std::to_string(n.id);
    erp.Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (" + id + ", " + id + ", 1, 21002, 21100, 'F')");
    erp.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 21100, SEQUENCIAL_PEDIDO = " + id +
             " WHERE SEQUENCIAL_NOTA_SAIDA = " + id);
    return chave;
}

// Supplies what Fatura takes for granted: customer 21003 in SP, order category 1 and product 1.
// The last row ties that category to the product's ICMS group with CST 000, CFOP 5101 and a 12 %
// rate. Call it once, before the first Fatura.
void NFeNativoTest::VendaEmSaoPaulo() {
    erp.Script(
        "UPDATE KORVA_MAT.ESTADO SET CODIGO_REGIAO_UF = '1' WHERE UF = 'SP';"
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, INSCRICAO_ESTADUAL, ENDERECO, CIDADE, UF) "
        "VALUES (21003, 'ACOUGUE PAULISTA', '45.678.901/0001-23', '110042490114', 'RUA AUGUSTA 10', 'SAO PAULO', "
        "'SP');"
        "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE) VALUES (21003, "
        "'ACOUGUE PAULISTA', 'SP', 21003);"
        "INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO) VALUES (1, "
        "'VENDA', 'V');"
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
        "SEQUENCIAL_GRUPO_ICMS) VALUES (1, 101, 'PICANHA', 'KG', 1);"
        "INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
        "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (1, 1, 1, '000', 5101, 12)");
}

// Writes a list, an order and one item, has the database's billing procedure invoice them, and
// returns the resulting invoice id, or 0 if there is none. The romaneio number serves as key in
// all three inserts, so a repeated call needs a new number. The Colunas texts are pasted behind
// the last fixed column and value, so a non-empty one must begin with a comma and name as many
// columns as it gives values.
int NFeNativoTest::Fatura(int romaneio, const Colunas& lista, const Colunas& pedido, const Colunas& item,
                          const std::string& peso, const std::string& valorUnitario, const std::string& expedido) {
    const std::string r = std::to_string(romaneio);
    // When the caller names the customer column, the default 21003 is left out, since an INSERT
    // can't list a column twice. The search matches part of a name as well, so a longer column
    // name containing CODIGO_CLIENTE also drops the default.
    const bool cliente = pedido.nomes.find("CODIGO_CLIENTE") != std::string::npos;
    erp.Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO" + lista.nomes +
             ") VALUES (" + r + ", 1, 'A'" + lista.valores + ")");
    erp.Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO" +
             std::string(cliente ? "" : ", CODIGO_CLIENTE") + pedido.nomes + ") VALUES (" + r + ", " + r +
             ", 1, 1, 'A', " + r + (cliente ? "" : ", 21003") + pedido.valores + ")");
    // Weight, price and shipped quantity go in as SQL text, so they need a decimal point, and an
    // expression or NULL works too. Gross weight is the net weight plus 0.5: a peso of 10 gives
    // 10.5.
    erp.Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_PESO_BRUTO, VALOR_UNITARIO, "
             "TIPO_UNIDADE_MEDIDA, EXPEDIDO, CANCELADO" + item.nomes + ") VALUES (" + r + ", " + r +
             ", 1, 2, " + expedido + ", " + peso + ", " + peso + " + 0.5, " + valorUnitario + ", 'P', 1, 0" + item.valores + ")");
    erp.Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(" + r + "); END;");
    const std::string id = Valor("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = " + r);
    // std::stoi would throw on the empty text that Valor returns for a NULL id, so that case
    // becomes 0.
    return id.empty() ? 0 : std::stoi(id);
}

// Opens the list screen from f and runs acoes while it is up. The handler has to be registered
// before gerenciarRomaneio, which shows the form and returns after it closes. A failed ASSERT
// inside acoes leaves just acoes, so the form is still closed.
void NFeNativoTest::Gerenciar(const std::function<void(TF_eDoc_Nativo&)>& acoes) {
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
        mostrou = true;
        acoes(t);
        erp.Ui().CloseForm(&t);
    });
    f->gerenciarRomaneio();
    // If the form never opened, acoes would have been skipped without a trace and the test would
    // pass with nothing checked.
    EXPECT_TRUE(mostrou);
}

// Does for TF_eDoc what Gerenciar does for the native screen, with the opening method passed in as
// a member pointer. The form is created here without an owner, so it is also freed here, after the
// entry method returns; acoes must not keep the reference it receives.
void NFeNativoTest::NaTelaDoServidor(void (TF_eDoc::*entrada)(), const std::function<void(TF_eDoc&)>& acoes) {
    TF_eDoc* tela = nullptr;
    vcl::CreateForm<TF_eDoc>(nullptr, tela);
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        acoes(t);
        erp.Ui().CloseForm(&t);
    });
    (tela->*entrada)();
    tela->Free();
    EXPECT_TRUE(mostrou);
}

// Removes the pause before the first status query and between queries, while the component keeps a
// response limit of 60000. It changes the form in f, so it belongs after SetUp.
void NFeNativoTest::SemEspera() {
    f->FEsperaPrimeiraConsulta = 0;
    f->FIntervaloConsultaSefaz = 0;
    f->spdNFe->TempoResposta = 60000;
}

// The explicit mask in TO_DATE keeps the row independent of the session's date format. The 1.01 is
// an SQL literal and takes a point even though the session uses the decimal comma.
void NFeNativoTest::Vigente2025001() {
    erp.Exec("INSERT INTO KORVA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_TECNICO, MODELO_DOCUMENTO, VERSAO, AMBIENTE, "
             "DATA_VIGENCIA) VALUES ('2025.001', '55', 1.01, 'H', TO_DATE('01/01/2025', 'DD/MM/YYYY'))");
}

// The column text is pasted into the SELECT, so an expression over the invoice's columns works as
// well as a name. NULL comes back empty.
std::string NFeNativoTest::Nfe(int id, const std::string& coluna) {
    return Valor("SELECT " + coluna + " FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id));
}

std::string NFeNativoTest::Log(TF_eDoc_Nativo& t) { return t.RichProgresso->Lines.Text(); }

// Checks that resolving a contingency document transmits the XML already signed instead of
// building a new one. The signature value is taken before the resolve and must reappear in the
// authorized XML, with key and emission form unchanged. The document must be signed beforehand.
// Column names and the valor callback come from the caller, so the check isn't bound to one
// document table.
void NFeNativoTest::ResolveTransmiteOAssinado(TF_eDoc_Nativo& t, const std::string& autorizador,
                                              const std::function<std::string(const std::string& coluna)>& valor,
                                              const std::string& situacao, const std::string& xml,
                                              const std::string& protocolo) {
    const std::string chave = valor("CHAVE_ACESSO"), forma = valor("FORMA_EMISSAO"), assinado = valor(xml);
    const size_t inicio = assinado.find("<SignatureValue>");
    // Without this stop, substr with npos as its start would throw std::out_of_range.
    ASSERT_NE(inicio, std::string::npos) << assinado.substr(0, 200);
    // The piece kept runs from the opening tag up to, but not including, the closing one, so the
    // later search matches the whole value and not a fragment.
    const std::string assinatura = assinado.substr(inicio, assinado.find("</SignatureValue>", inicio) - inicio);
    peer_->Paralisar(autorizador, 107);
    ASSERT_TRUE(erp.Ui().Select(t.comboModo, "Normal"));
    erp.Ui().ClearLog();
    ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
    EXPECT_EQ(valor("CHAVE_ACESSO"), chave) << Log(t);
    // Situation and emission form are compared as one text: a document issued under form 5 must
    // end as "A5", authorized but still under its contingency form.
    EXPECT_EQ(valor(situacao) + valor("FORMA_EMISSAO"), "A" + forma) << Log(t);
    EXPECT_FALSE(valor("NUMERO_PROTOCOLO").empty());
    const std::string autorizado = valor(xml);
    EXPECT_NE(autorizado.find(protocolo), std::string::npos) << autorizado.substr(0, 200);
    EXPECT_NE(autorizado.find(assinatura), std::string::npos) << autorizado.substr(0, 200);
}

// Runs a document through each of three refusals, one id per case. Refusal 611 must bring it back
// to typing under its normal key, whether it comes at the resolve or at the first send; refusal
// 539 at the resolve must leave it pending in contingency. Documents that returned are then
// resolved, which must do nothing, and sent again, which must authorize them.
void NFeNativoTest::RecusadaNaContingencia(TF_eDoc_Nativo& t, const TContingenciaRecusada& d,
                                           const std::vector<int>& ids) {
    ASSERT_EQ(ids.size(), 3u);
    // Pending situation plus emission form: with d.forma '5' this is "P5".
    const std::string contingencia = std::string("P") + d.forma;
    const struct {
        int recusa;
        bool servicoFora;  // at the send: refused then by the resolve's transmission
        std::string esperado;
    } casos[] = {{611, true, "D1"}, {611, false, "D1"}, {539, true, contingencia}};
    erp.Ui().AnswerAlways("Deseja realmente mudar o Modo", vcl::mrYes);
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto& c = casos[i];
        const int id = ids[i];
        auto valor = [&](const std::string& coluna) { return d.valor(id, coluna); };
        SCOPED_TRACE(std::to_string(id) + (c.servicoFora ? " at the resolve " : " at its send ") +
                     std::to_string(c.recusa));
        const std::string digitada = valor("CHAVE_ACESSO");
        ASSERT_EQ(digitada.size(), 44u);
        // The emission form is the 35th digit of the key: state 2, year and month 4, CNPJ 14,
        // model 2, series 3 and number 9 add up to the 34 digits before it. A document not yet in
        // contingency has '1' there.
        ASSERT_EQ(digitada[34], '1');
        peer_->Paralisar(d.autorizador, c.servicoFora ? 109 : 107);
        // With the service down the refusal is held back, 0 meaning none, because the document
        // must first go into contingency. It is switched on further down, just before the resolve.
        peer_->RecusarDocumentos(d.tipo, c.servicoFora ? 0 : c.recusa);
        d.enviar(id);
        if (c.servicoFora) {
            const std::string chave = valor("CHAVE_ACESSO");
            ASSERT_EQ(valor(d.situacao) + valor("FORMA_EMISSAO"), contingencia) << Log(t);
            ASSERT_EQ(chave.size(), 44u);
            // Going into contingency rewrites the key, whose form digit now equals d.forma. This
            // key is what the 539 case must still hold after its refusal.
            ASSERT_EQ(chave[34], d.forma);
            peer_->Paralisar(d.autorizador, 107);
            peer_->RecusarDocumentos(d.tipo, c.recusa);
            ASSERT_TRUE(erp.Ui().Select(t.comboModo, "Normal"));
            d.marcar(id);
            ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
            if (c.esperado == contingencia) {
                EXPECT_EQ(valor(d.situacao) + valor("FORMA_EMISSAO"), c.esperado) << Log(t);
                EXPECT_EQ(valor("CHAVE_ACESSO"), chave);
                // A document that stays in contingency has no normal key to return to, so the
                // checks below don't apply to it.
                continue;
            }
        }
        EXPECT_EQ(valor(d.situacao) + valor("FORMA_EMISSAO"), c.esperado) << Log(t);
        // Back under the normal key it was typed with.
        EXPECT_EQ(valor("CHAVE_ACESSO"), digitada);
        // Nothing is left for a resolve to send.
        ASSERT_TRUE(erp.Ui().Select(t.comboModo, "Normal"));
        erp.Ui().ClearLog();
        d.marcar(id);
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        EXPECT_TRUE(erp.Ui().Shown(d.emProcessamento));
        EXPECT_EQ(valor(d.situacao) + valor("FORMA_EMISSAO"), "D1");
        // Corrected, it goes out again under its number.
        peer_->RecusarDocumentos(d.tipo, 0);
        d.marcar(id);
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_EQ(valor(d.situacao) + valor("FORMA_EMISSAO"), "A1") << Log(t);
        EXPECT_EQ(valor("CHAVE_ACESSO"), digitada);
    }
}

// Exports the marked documents and compares the folder and the log with what is expected. A
// document with an empty xml must leave no file and must produce the red line that semXml gives
// for its key; the others must be written unchanged. The documents have to be listed in the order
// in which the screen reports them, since the red lines are compared in sequence.
void NFeNativoTest::ConfereExportacao(TF_eDoc_Base& t, const std::vector<TDocumentoExportado>& documentos,
                                      const std::function<std::string(const std::string& chave)>& semXml) {
    const std::filesystem::path pasta = dir->caminho / "exportados";
    std::filesystem::create_directories(pasta);
    // Both answers must be queued before the click, because the export asks its question and for
    // the folder while the click is being handled.
    erp.Ui().AnswerTo("Deseja realmente Exportar o XML?", vcl::mrYes);
    erp.Ui().AnswerDirectory(pasta.string());
    ASSERT_TRUE(erp.Ui().Click(t.btnExporta));
    std::vector<std::string> vermelhas, esperadas;
    for (int i = 0; i < t.RichProgresso->Lines.Count(); ++i)
        if (t.RichProgresso->LineAttributes(i).Color == U_eDoc_Comum::kCorFalha && !t.RichProgresso->Lines[i].empty())
            vermelhas.push_back(t.RichProgresso->Lines[i]);
    for (const TDocumentoExportado& d : documentos) {
        const std::filesystem::path arquivo = pasta / (d.chave + ".xml");
        if (d.xml.empty()) {
            EXPECT_FALSE(std::filesystem::exists(arquivo)) << d.chave;
            esperadas.push_back(semXml(d.chave));
        } else {
            const bool escrito = std::filesystem::exists(arquivo);
            EXPECT_TRUE(escrito) << d.chave;
            if (escrito) {
                EXPECT_EQ(rtl::ReadFileText(arquivo.string()), d.xml) << d.chave;
            }
        }
    }
    const std::string log = t.RichProgresso->Lines.Text();
    EXPECT_EQ(vermelhas, esperadas) << log;
    // The success line must be present exactly when no failure is expected; a single document
    // without XML rules it out.
    EXPECT_EQ(log.find("Xml gerado com Sucesso no caminho: " + pasta.string()) != std::string::npos, esperadas.empty())
        << log;
    EXPECT_TRUE(t.btnExporta->Enabled());
}

// Sends the documents, reads them back and hands them to ConfereExportacao. At least two ids are
// needed, because texto is looked for in the XML of the second.
void NFeNativoTest::EnviaEExporta(TF_eDoc_Base& t, const std::vector<int>& ids,
                                  const std::function<void(TF_eDoc_Base&, const std::vector<int>&)>& marca,
                                  const std::function<TDocumentoExportado(int id)>& documento, const std::string& texto) {
    marca(t, ids);
    ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
    std::vector<TDocumentoExportado> documentos;
    for (int id : ids) documentos.push_back(documento(id));
    ASSERT_GE(documentos.size(), 2u);
    EXPECT_NE(documentos[1].xml.find(texto), std::string::npos) << documentos[1].xml;
    // The documents are marked anew for the export, and the log is emptied so that red lines from
    // the sending aren't counted as export failures.
    marca(t, ids);
    t.RichProgresso->Lines.Clear();
    // Every document should have its XML by now. If one lacks it, the empty message becomes an
    // expected line that no red line can match, and the check fails.
    ConfereExportacao(t, documentos, [](const std::string&) { return std::string(); });
}

TNotaTeste NFeNativoTest::Numero(int id) {
    TNotaTeste n;
    n.id = id;
    return n;
}

// Moves an existing order to customer 21191, whose credit analysis form is 2, and gives it a
// transaction code: order 21101 gets TX-21101. The order must already be there or the UPDATE
// changes nothing, and the fixed ids allow one call per test.
void NFeNativoTest::PeloSupplierPay(int pedido) {
    const std::string p = std::to_string(pedido);
    erp.Exec("INSERT INTO KORVA_FIN.TIPO_ANALISE_CREDITO (ID_TIPO_ANALISE_CREDITO, DESCRICAO) "
             "VALUES (2, 'ANALISE DE CREDITO EXTERNA')");
    erp.Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, FORMA_ANALISE_CREDITO) VALUES (21191, 2)");
    erp.Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_CLIENTE = 21191, SUPPLIER_CODIGO_TRANSACAO = 'TX-" + p +
             "' WHERE SEQUENCIAL_PEDIDO = " + p);
}

// Clears the SEL mark of one invoice in the open list. Locate leaves the cursor on the row found,
// so the stop on failure keeps Edit from changing whichever row was current.
void NFeNativoTest::DesmarcaNaLista(TF_eDoc_Nativo& t, double id) {
    ASSERT_TRUE(t.Q_Romaneio->Locate("ID_NOTA_FISCAL", rtl::Variant(id)));
    t.Q_Romaneio->Edit();
    t.Q_Romaneio->FieldByName("SEL").SetAsInteger(0);
    t.Q_Romaneio->Post();
}

// The search resumes one character after a match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int NFeNativoTest::VezesNoLog(TF_eDoc_Nativo& t, const std::string& texto) {
    const std::string log = Log(t);
    int n = 0;
    for (size_t p = log.find(texto); p != std::string::npos; p = log.find(texto, p + 1)) ++n;
    return n;
}

// Gives list 21100 a carrier that asks for mail: the carrier row points to an entity with an
// address and to a text template, and the template to a notification process. Rows are inserted
// before those that refer to them. Call Romaneio first, since otherwise the final UPDATE finds no
// list.
void NFeNativoTest::TransportadoraQuerEmail() {
    erp.Exec("INSERT INTO KORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO) VALUES (21900)");
    erp.Exec("INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO) "
             "VALUES (21900, 'Romaneio <sequencial_romaneio>', '<lista_dados_notas>', 21900)");
    erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (21900, 'TRANSPORTES DO TESTE')");
    erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
             "VALUES (21900, 21900, 'cargas@transportesdoteste.com.br', 'FA')");
    erp.Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, "
             "ENVIAR_EMAIL_TRANSPORTADORA, ID_AUTO_TEXTO) VALUES (21900, 'TRANSPORTES DO TESTE', 21900, 1, 21900)");
    erp.Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 21900 WHERE SEQUENCIAL_ROMANEIO = 21100");
    // The DANFE attached to the carrier's mail.
    f->spdNFe->DiretorioTemplates = FAT_TEMPLATES_DIR "/";
}

// Clicks send on documents that are no longer in typing and checks that neither notifications nor
// attachments are added. The second round shows whether the first refusal left something behind
// that a repeated click would act on.
void EnvioRecusadoNadaAvisa(testsupport::ErpDatabase& erp, TF_eDoc_Base& t) {
    auto conta = [&](const char* tabela) {
        return erp.Scalar(std::string("SELECT COUNT(*) FROM ") + tabela).AsInteger();
    };
    const auto avisos = conta("KORVA.NOTIFICACAO");
    const auto anexos = conta("KORVA.NOTIFICACAO_ANEXO");
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        // Both logs are emptied in each round, so the message of the first click can't satisfy the
        // check on the second.
        erp.Ui().ClearLog();
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_TRUE(erp.Ui().Shown("Atenção! Somente é permitido enviar NFe em Digitação!"));
        EXPECT_EQ(conta("KORVA.NOTIFICACAO"), avisos) << t.RichProgresso->Lines.Text();
        EXPECT_EQ(conta("KORVA.NOTIFICACAO_ANEXO"), anexos);
        EXPECT_EQ(t.RichProgresso->Lines.Text().find("Enviando e-mail para Transportadora ..."), std::string::npos)
            << t.RichProgresso->Lines.Text();
    }
}

// Points the mail settings at a local test server, using the user and password of
// default-constructed options. The server passed in must have been built with those same values,
// and its port must already be known. The UPDATE has no WHERE and so changes every company's
// parameters.
void NFeNativoTest::CorreioNoServidor(edoc_test::TServidorSmtp& smtp) {
    const edoc_test::TServidorSmtp::TOpcoes opcoes;
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = " +
             std::to_string(smtp.Porta()) + ", EMAIL_REMETENTE = 'faturamento@frigomodelo.com.br', USUARIO_AUT_SMTP = '" +
             opcoes.usuario + "', SENHA_EMAIL = '" + opcoes.senha + "'");
    f->spdNFe->DiretorioTemplates = FAT_TEMPLATES_DIR "/";
    // The server's certificate comes from the test's own authority, which the component has to be
    // told about.
    f->spdNFe->AutoridadesSmtp = edoc_test::Certificados().autoridadePem;
}

// Adds a second company to the first group by copying the first one and replacing its CNPJ and
// certificate, so the other settings stay equal. The configuration needs at least one group with
// one company. It is taken by value, and the caller's copy is unchanged.
nlohmann::json ComEmpresaDemo(nlohmann::json c) {
    nlohmann::json demo = c["grupos"][0]["empresas"][0];
    demo["cnpj"] = edoc_test::kCnpjDemoServidor;
    demo["certificado"] = edoc_test::Certificados().demo;
    c["grupos"][0]["empresas"].push_back(demo);
    return c;
}

// Points company 9960001, whose parameters row must exist, at the server. The port is the text
// after the last colon of the URL: one ending in :8443 gives 8443.
void DemoNoServidor(testsupport::ErpDatabase& erp, const std::string& url) {
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = '" + url.substr(url.rfind(':') + 1) + "', EDOC_GRUPO = '" +
             mgrtest::kGrupo + "', EDOC_USUARIO = '" + mgrtest::kUsuario + "', EDOC_SENHA = '" + mgrtest::kSenha +
             "' WHERE CODIGO_EMPRESA = 9960001");
}

// Starts the server before reading its URL, as the port comes from the running peer, and then
// directs company 1 to it. The row updated is the one SetUp inserted.
void NFeNativoTest::NoServidorManager(ServidorManager& servidor) {
    servidor.SetUp();
    const std::string url = servidor.peer->Url("api");
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = '" + url.substr(url.rfind(':') + 1) +
             "', EDOC_GRUPO = '" + mgrtest::kGrupo + "', EDOC_USUARIO = '" + mgrtest::kUsuario + "', EDOC_SENHA = '" +
             mgrtest::kSenha + "', EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1");
}

}  // namespace fiscaltest
