// The payment protocol of the note's titles: one framed block per title,
// with the payee's bank data and the signature lines, that goes with the
// paper invoice to the financial department.
#include <string>
#include <tuple>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_Preview.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "report/Pipeline.h"
#include "report/Roles.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/Graphics.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace inbound_detalhe;

namespace {

// Room between a caption of the bank row and its value: two characters of
// the block's font.
constexpr double kEspacoRotulo = 12;

// The note's titles linked directly and those compensated through its
// instalment rows, advances left out, each once; every block shows the
// title's own amount, whatever part of it the note took. A title without a
// number at the bank is stored with '.', which prints as no number.
std::string SqlProtocolo() {
    // Builds one half of the union. The condition is pasted straight after the FROM list, so it
    // may first add a table with a leading comma, but it must bring its own WHERE because the
    // shared tail goes on with AND. NVL on ORIGEM keeps titles whose origin is null, which a bare
    // comparison with 'A' would drop. The outer joins keep a title that lacks a category, supplier
    // or bank row. FV is the payee: CODIGO_FAVORECIDO when filled, otherwise the supplier itself.
    auto parte = [](const char* condicao) {
        return std::string(
                   "SELECT T.SEQUENCIAL_TITULO_PAGAR CHAVE, T.CODIGO_ESPECIE, T.NUMERO_TITULO TITULO, T.DATA_VENCIMENTO,"
                   "       T.DATA_EMISSAO, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, T.CODIGO_BANCO,"
                   "       CASE WHEN T.NUMERO_TITULO_BANCO <> '.' THEN T.NUMERO_TITULO_BANCO END NUMERO_TITULO_BANCO,"
                   "       KORVA.FORMATA_CNPJ(F.CGC) CNPJ_FORNECEDOR,"
                   "       F.CODIGO_FORNECEDOR || ' - ' || F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,"
                   "       F.NOME_FANTASIA FANTASIA_FORNECEDOR, F.ENDERECO || ', ' || F.NUMERO ENDERECO_FORNECEDOR1,"
                   "       'CEP ' || F.CEP || ' - ' || F.BAIRRO || ' - ' || F.CIDADE || ' - ' || F.UF ENDERECO_FORNECEDOR2,"
                   "       N.ESPECIE, N.NOTA_ENTRADA, N.DATA_ENTRADA DATA_ENTRADA_NOTA,"
                   "       C.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || C.DESCRICAO CATEGORIA_NOTA,"
                   "       T.VALOR VALOR_TITULO, N.VALOR_TOTAL VALOR_NOTA, T.OBSERVACAO,"
                   "       FV.NOME_VENDEDOR NOME_VENDEDOR_FAV,"
                   "       CASE WHEN NVL(FV.CODIGO_BANCO, 0) <> 0 THEN FV.CODIGO_BANCO || ' - ' || B.NOME END BANCO_FAV,"
                   "       FV.CODIGO_AGENCIA CODIGO_AGENCIA_FAV, FV.DIGITO_AGENCIA DIGITO_AGENCIA_FAV,"
                   "       FV.CONTA_CORRENTE_FORNECEDOR CONTA_CORRENTE_FORNECEDOR_FAV,"
                   "       FV.DIGITO_CONTA_CORRENTE DIGITO_CONTA_CORRENTE_FAV"
                   "  FROM KORVA_FIN.V_TITULO_PAGAR T, KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.CATEGORIA_NOTA_ENTRADA C,"
                   "       KORVA_MAT.FORNECEDOR F, KORVA_MAT.FORNECEDOR FV, KORVA_FIN.BANCO B") +
               std::string(condicao) +
               "   AND NVL(T.ORIGEM, 'M') <> 'A'"
               "   AND C.SEQUENCIAL_CATEGORIA_ENTRADA(+) = N.SEQUENCIAL_CATEGORIA_ENTRADA"
               "   AND F.CODIGO_FORNECEDOR(+) = T.CODIGO_FORNECEDOR"
               "   AND FV.CODIGO_FORNECEDOR(+) = NVL(T.CODIGO_FAVORECIDO, T.CODIGO_FORNECEDOR)"
               "   AND B.CODIGO_BANCO(+) = FV.CODIGO_BANCO";
    };
    // UNION ALL removes no duplicates, so the NOT EXISTS has to: a title with an instalment row is
    // left out of the first half, and one linked both ways to this note is not printed twice. The
    // key breaks ties between equal due dates. Both halves use the same parameter name, which the
    // click handler fills before opening.
    return "SELECT /*PRG #1754*/ X.* FROM (" +
           parte(" WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
                 "   AND N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA"
                 "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA VN"
                 "                    WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)") +
           " UNION ALL " +
           parte(", KORVA_MAT.VENCIMENTOS_NOTA VN"
                 " WHERE VN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
                 "   AND T.SEQUENCIAL_TITULO_PAGAR = VN.SEQUENCIAL_TITULO_PAGAR"
                 "   AND N.SEQUENCIAL_NOTA_ENTRADA = VN.SEQUENCIAL_NOTA_ENTRADA") +
           ") X ORDER BY X.DATA_VENCIMENTO, X.CHAVE";
}

}  // namespace

// Builds the layout in code and keeps pointers to the elements that the BeforePrint handlers
// change later. It must run before the first click on the button or menu item, and Q_Protocolo,
// btnProtocolo and Protocolo1 must already exist. The query only receives its text here and is not
// opened.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraProtocolo() {
    using rpt::NovoCampo;
    using rpt::NovoRotulo;
    Q_Protocolo->SQL().SetText(SqlProtocolo());
    DS_Protocolo = vcl::Make<db::TDataSource>(this, "DS_Protocolo");
    DS_Protocolo->SetDataSet(Q_Protocolo);
    ppDBProtocolo = vcl::Make<rpt::TppBDEPipeline>(this, "ppDBProtocolo");
    ppDBProtocolo->SetDataSource(DS_Protocolo);
    auto& r = *(ppProtocolo = vcl::Make<rpt::TppReport>(this, "ppProtocolo"));
    r.DataPipeline = ppDBProtocolo;
    // The margins come before the width is read, since every column and the frame are measured
    // from w.
    r.Page.SetMargins(rpt::MmToUnits(8));
    const double w = r.Page.PrintableWidth();
    new rpt::TppHeaderBand(this, &r);
    r.FindBand(rpt::btPageHeader)->Height = 0;
    ppDetailBand1 = new rpt::TppDetailBand(this, &r);
    rpt::TBand* b = ppDetailBand1;
    // Provisional, like the frame's 236 below; both heights are replaced once the last y is known.
    b->Height = 250;
    auto* moldura = new rpt::TppShape(this);
    moldura->SetBand(b);
    moldura->Width = w;
    moldura->Height = 236;
    NovoRotulo(this, b, 0, 4, w, "Protocolo de Pagamento", 11)->Alignment = vcl::taCenter;
    // Two columns of caption and value. c2 and c4 lie 98 units after c1 and c3, the same offset
    // linha uses, so fields placed by hand line up with its values; change the offsets together.
    const double c1 = 6, c2 = 104, c3 = w / 2 + 6, c4 = w / 2 + 104;
    double y = 24;
    // Captures y by reference, so each call lands on the current row and the caller moves y on
    // afterwards. The caption takes 96 units and the value starts 2 units after it.
    auto linha = [&](double x, const char* rotulo, const char* campo, double largura, const char* formato = "") {
        NovoRotulo(this, b, x, y, 96, rotulo);
        return NovoCampo(this, b, x + 98, y, largura, campo, formato);
    };
    linha(c1, "Vencimento:", "DATA_VENCIMENTO", 120);
    linha(c3, "CNPJ:", "CNPJ_FORNECEDOR", 160);
    y += 14;
    linha(c1, "Fornecedor:", "RAZAO_SOCIAL_FORNECEDOR", w - 100);
    y += 12;
    NovoCampo(this, b, c2, y, w - 100, "FANTASIA_FORNECEDOR");
    y += 12;
    NovoCampo(this, b, c2, y, w - 100, "ENDERECO_FORNECEDOR1");
    y += 12;
    NovoCampo(this, b, c2, y, w - 100, "ENDERECO_FORNECEDOR2");
    y += 14;
    linha(c1, "Emissão:", "DATA_EMISSAO", 120);
    linha(c3, "Empresa:", "CODIGO_EMPRESA", 60);
    y += 14;
    linha(c1, "Empresa Local", "CODIGO_EMPRESA_LOCAL", 60);
    linha(c3, "Banco:", "CODIGO_BANCO", 60);
    y += 14;
    linha(c1, "Chave:", "CHAVE", 120);
    NovoRotulo(this, b, c3, y, 96, "Nota Entrada:");
    NovoCampo(this, b, c4, y, 40, "ESPECIE");
    // Kept because ppProtocoloBeforePrint chooses its display format, as it does for the title
    // number below.
    ppDBNumeroNota = NovoCampo(this, b, c4 + 44, y, 120, "NOTA_ENTRADA");
    y += 14;
    linha(c1, "Data Entrada:", "DATA_ENTRADA_NOTA", 120);
    linha(c3, "Categoria:", "CATEGORIA_NOTA", w / 2 - 100);
    y += 14;
    // The second section of the format puts negatives in parentheses: -50 prints as (50.00).
    linha(c1, "Valor Nota:", "VALOR_NOTA", 120, "#,0.00;(#,0.00)");
    linha(c3, "Número Boleto:", "NUMERO_TITULO_BANCO", 160);
    y += 14;
    NovoCampo(this, b, c1, y, 40, "CODIGO_ESPECIE");
    ppDBNumeroTitulo = NovoCampo(this, b, c1 + 44, y, 160, "TITULO");
    NovoCampo(this, b, c3, y, 120, "VALOR_TITULO", "#,0.00;(#,0.00)");
    y += 14;
    NovoRotulo(this, b, c1, y, 96, "Observações");
    auto* obs = rpt::NovoElemento<rpt::TppDBMemo>(this, b, c2, y, w - 100);
    obs->Data.DataField = "OBSERVACAO";
    obs->Height = 24;
    y += 28;
    ppLabelVendedor = NovoRotulo(this, b, c1, y, 96, "Vendedor:");
    ppDBVendedor = NovoCampo(this, b, c2, y, w - 100, "NOME_VENDEDOR_FAV");
    y += 14;
    // the payee's bank data
    ppRegiaoBanco.clear();
    double x = c1;
    // Lays the pairs from left to right. A first caption whose text measures 30 gets a width of
    // 42, its value starts at 6 + 42 = 48, and the next caption at 48 + 170 + 12 = 230.
    for (const auto& [rotulo, campo, largura] :
         {std::tuple{"Banco:", "BANCO_FAV", 170.0}, std::tuple{"Agência:", "CODIGO_AGENCIA_FAV", 50.0},
          std::tuple{"Dígito:", "DIGITO_AGENCIA_FAV", 20.0}, std::tuple{"Conta:", "CONTA_CORRENTE_FORNECEDOR_FAV", 80.0},
          std::tuple{"Dígito:", "DIGITO_CONTA_CORRENTE_FAV", 20.0}}) {
        // Each caption's box as wide as its text and a gap, so that the value
        // after it never runs into it.
        rpt::TppLabel* l = NovoRotulo(this, b, x, y, 0, rotulo);
        vcl::TCanvas medida;
        // The canvas must take the caption's font before measuring, or the width would belong to
        // another typeface or size.
        medida.Font = l->Font;
        l->Width = medida.TextWidth(rotulo) + kEspacoRotulo;
        // Caption and value both go into the list, so ppDetailBand1BeforePrint can hide or show
        // the whole row.
        ppRegiaoBanco.push_back(l);
        ppRegiaoBanco.push_back(NovoCampo(this, b, x + l->Width, y, largura, campo));
        x += l->Width + largura + 12;
    }
    // the signatures inside the block, the separator below it
    y += 34;
    // Three equal columns with 14 units free on either side: with w = 540, the lines run from 14
    // to 166, 194 to 346 and 374 to 526.
    const double terco = w / 3;
    const char* assinaturas[] = {"Recepção", "Conferência", "Autorização"};
    for (int i = 0; i < 3; ++i) {
        auto* traco = new rpt::TppLine(this);
        traco->SetBand(b);
        traco->Left = i * terco + 14;
        traco->Top = y;
        traco->Width = terco - 28;
        traco->Height = 2;
        NovoRotulo(this, b, i * terco + 14, y + 3, terco - 28, assinaturas[i])->Alignment = vcl::taCenter;
    }
    y += 18;
    // The frame closes at the final y. With the steps above that is 266, which puts the separator
    // at 274 and the band's end at 282. A row added above moves all three.
    moldura->Height = y;
    ppLine1 = new rpt::TppLine(this);
    ppLine1->SetBand(b);
    ppLine1->Top = y + 8;
    ppLine1->Width = w;
    ppLine1->Height = 2;
    b->Height = y + 16;
    new rpt::TppFooterBand(this, &r);
    r.FindBand(rpt::btPageFooter)->Height = 0;
    r.BeforePrint = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Novo::ppProtocoloBeforePrint);
    ppDetailBand1->BeforePrint = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Novo::ppDetailBand1BeforePrint);
    btnProtocolo->SetCaption("Protocolo");
    btnProtocolo->Hint = "Imprime Protocolo de Pagamento";
    btnProtocolo->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Novo::btnProtocoloClick);
    Protocolo1->SetCaption("Protocolo");
    Protocolo1->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Novo::btnProtocoloClick);
}

void TF_Nota_Entrada_Detalhe_Novo::btnProtocoloClick(rtl::TObject*) {
    // 1
    db::TQuery& q = *Q_Protocolo;
    // Closed first so that the new note's key takes effect when the query is opened again.
    q.Close();
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.Open();
    // Going to the last row brings in the whole result; First then returns to the start, where
    // printing begins.
    q.Last();
    q.First();
    // 2
    if (q.IsEmpty()) {
        vcl::MessageDlg("Não existe Protocolo a ser impresso!", vcl::mtWarning, vcl::mbOK);
        q.Close();
        return;
    }
    // 3
    ppProtocolo->DeviceType = "Screen";
    auto* preview = new TF_Preview(this);
    try {
        // The report reads its rows through the pipeline, so the query stays open until Execute
        // returns. The preview is released and the query closed on both paths, and an exception is
        // passed on after that.
        preview->Execute(ppProtocolo);
    } catch (...) {
        preview->Release();
        q.Close();
        throw;
    }
    preview->Release();
    q.Close();
}

void TF_Nota_Entrada_Detalhe_Novo::ppProtocoloBeforePrint(rtl::TObject*) {
    TF_Nota_Entrada_Novo* ws = F_Nota_Entrada_Novo;
    // Without the entry window or its configuration the formats stay as they are.
    if (!ws || !Tem(ws->Q_ConfigKorva)) return;
    if (Num(*ws->Q_ConfigKorva, "CODIGO_PAIS_EMPRESA") == 5860) {
        // Splits the digits into groups of 3, 3 and 7: 0010020000345 prints as 001-002-0000345.
        // The title's mask has one more group of a single digit.
        ppDBNumeroNota->Data.DisplayFormat = "000-###-#######;0;_";
        ppDBNumeroTitulo->Data.DisplayFormat = "000-###-#######-#;0;";
    } else {
        ppDBNumeroTitulo->Data.DisplayFormat = "#;0;";
    }
}

// Adjusts the block to the title about to be printed, reading the query's current row. The same
// elements serve all blocks, so Visible is assigned both ways; setting it only to false would
// leave them hidden for later titles.
void TF_Nota_Entrada_Detalhe_Novo::ppDetailBand1BeforePrint(rtl::TObject*) {
    ppLine1->Visible = ppDetailBand1->Count != 2;
    const bool vendedor = !rtl::Trim(Q_Protocolo->FieldByName("NOME_VENDEDOR_FAV").AsString()).empty();
    ppLabelVendedor->Visible = vendedor;
    ppDBVendedor->Visible = vendedor;
    // BANCO_FAV is null when the payee's bank code is null or zero, and then the whole row
    // disappears. A code with no match in BANCO still gives text such as "999 - ", so the row is
    // shown.
    const bool banco = !rtl::Trim(Q_Protocolo->FieldByName("BANCO_FAV").AsString()).empty();
    for (rpt::TElement* e : ppRegiaoBanco) e->Visible = banco;
}
