// The order detail's store-chain and child-order distribution: the two
// mode boxes, the grid of each item's quantities per destination (stores
// of the customer's chain, or the customer's delivery dates), its cell and
// row checks, and the openers of the stores and deliveries dialogs.
#include <string>
#include <vector>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalheDistribuicaoFilho.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "sales/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using namespace pedido_detalhe;
using U_DigitacaoPedidoDetalhesRedeLojas::kColunasDistribuicao;

namespace {

constexpr const char* kExcedeQuantidade =
    "Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. Por "
    "favor verifique.";
constexpr int kLarguraFixa = 531;
constexpr int kLarguraColuna = 80;
constexpr int kTamanhoTitulo = 11;

std::string N(int n) { return std::to_string(n); }


vcl::TcxGridDBBandedColumn* ColunaQuantidade(const TF_DigitacaoPedidoDetalhe& f, int n) {
    return f.Find<vcl::TcxGridDBBandedColumn>("cxGridDistribuicaoRedeDBBTVQUANTIDADE_" + N(n));
}

// Quantities carry 3 decimals: sums are compared at that scale, so that
// 33.333 + 66.667 of 100 is not refused for a binary remainder.
bool Excede(double total, double quantidade) {
    return U_Geral::ComparaArredondados(total, quantidade, 3, U_Geral::TDesempate::AfastaDoZero) > 0;
}

// The typed text of a cell as a number; empty counts as 0.
double Digitado(const rtl::Variant& valor) {
    if (valor.IsNullOrEmpty()) return 0;
    if (valor.Type() != rtl::VarType::String) return valor.AsFloat();
    const rtl::Variant v = vcl::cxTextToNumber(valor.AsString());
    return v.IsNull() ? 0 : v.AsFloat();
}

using TValidador = void (TF_DigitacaoPedidoDetalhe::*)(rtl::TObject*, rtl::Variant&, std::string&, bool&);

// Runs F over the column numbers 1 to 50.
#define FAT_DEZENA(F, d) F(d##0) F(d##1) F(d##2) F(d##3) F(d##4) F(d##5) F(d##6) F(d##7) F(d##8) F(d##9)
#define FAT_COLUNAS(F) \
    F(1) F(2) F(3) F(4) F(5) F(6) F(7) F(8) F(9) FAT_DEZENA(F, 1) FAT_DEZENA(F, 2) FAT_DEZENA(F, 3) FAT_DEZENA(F, 4) F(50)

// The 50 handlers, column n at n - 1.
#define FAT_VALIDADOR(n) &TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeDBBTVQUANTIDADE_##n##PropertiesValidate,
const TValidador kValidadores[kColunasDistribuicao] = {FAT_COLUNAS(FAT_VALIDADOR)};
#undef FAT_VALIDADOR

// The grid's rows: every item of the order, its distribution row if any.
std::vector<std::string> SqlItemDistribuicao() {
    std::vector<std::string> l{"SELECT /*PRG#270*/ PDR.ID_PEDIDO_DISTRIBUICAO_REDE, IP.SEQUENCIAL_ITEM_PEDIDO,"};
    std::string total;
    for (int n = 1; n <= kColunasDistribuicao; ++n) {
        l.push_back("       PDR.CODIGO_CLIENTE_" + N(n) + ", PDR.QUANTIDADE_" + N(n) + ",");
        if (n <= 15)
            l.push_back("       (SELECT C.RAZAO_SOCIAL FROM KORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = "
                        "PDR.CODIGO_CLIENTE_" + N(n) + ") RAZAO_SOCIAL_" + N(n) + ",");
        l.push_back("       (SELECT C.NOME_FANTAZIA FROM KORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = "
                    "PDR.CODIGO_CLIENTE_" + N(n) + ") NOME_FANTASIA_" + N(n) + ",");
        // Summed in groups of ten: one flat chain of fifty terms nests too
        // deep for the embedded engine's parser.
        total += std::string(n % 10 == 1 ? (n > 1 ? " + (" : "(") : " + ") + "NVL(PDR.QUANTIDADE_" + N(n) + ", 0)" +
                 (n % 10 == 0 ? ")" : "");
    }
    for (const char* s : {
             "       PR.CODIGO_PRODUTO, PR.DESCRICAO,",
             "       CASE WHEN IP.EXPEDIDO = 1 THEN DECODE(NVL(IP.QUANTIDADE_PESO, 0), 0, IP.QUANTIDADE, IP.QUANTIDADE_PESO)",
             "            WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN",
             "                 IP.QUANTIDADE * NVL(IP.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0))",
             "            ELSE NVL(IP.QUANTIDADE, 0) END PESO_ITEM,",
             // A weight item without an average weight counts as one piece.
             "       CASE WHEN IP.EXPEDIDO = 1 THEN",
             "                 DECODE(NVL(IP.QUANTIDADE_EXPEDIDO, 0), 0, IP.QUANTIDADE, IP.QUANTIDADE_EXPEDIDO)",
             "            WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(IP.QUANTIDADE, 1)",
             "            WHEN NVL(NVL(IP.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO), 0) > 0",
             "             AND IP.QUANTIDADE / NVL(IP.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO) >= 1",
             "                 THEN IP.QUANTIDADE / NVL(IP.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)",
             "            ELSE 1 END QUANTIDADE_ITEM,",
             "       IP.QUANTIDADE,",
             "       DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'P', 'KG') TIPO_UNIDADE_MEDIDA,"})
        l.push_back(s);
    l.push_back("       " + total + " TOTAL_DISTRIBUIDO,");
    l.push_back("       SUM(" + total + ") OVER () TOTAL_DISTRIBUIDO_GERAL");
    for (const char* s : {"  FROM KORVA_VEN.ITEM_PEDIDO IP",
                          "  JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
                          "  LEFT JOIN KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE PDR",
                          "    ON PDR.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
                          " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                          " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO"})
        l.push_back(s);
    return l;
}

}  // namespace

#define FAT_VALIDA_QUANTIDADE(n)                                                                               \
    void TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeDBBTVQUANTIDADE_##n##PropertiesValidate(                 \
        rtl::TObject*, rtl::Variant& DisplayValue, std::string& ErrorText, bool& Error) {                         \
        validaQuantidadeDistribuida(n, DisplayValue, ErrorText, Error);                                           \
    }
FAT_COLUNAS(FAT_VALIDA_QUANTIDADE)
#undef FAT_VALIDA_QUANTIDADE

void TF_DigitacaoPedidoDetalhe::CriaDistribuicao() {
    using namespace vcl;
    for (const std::string& l : SqlItemDistribuicao()) Q_ItemDistribuicaoRede->SQL().Add(l);
    db::TSQLStrings& grava = UPD_ItemDistribuicaoRede->ModifySQL();
    grava.Add("update KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE");
    grava.Add("set");
    for (int n = 1; n <= kColunasDistribuicao; ++n)
        grava.Add("  QUANTIDADE_" + N(n) + " = :QUANTIDADE_" + N(n) + (n < kColunasDistribuicao ? "," : ""));
    grava.Add("where");
    grava.Add("  ID_PEDIDO_DISTRIBUICAO_REDE = :OLD_ID_PEDIDO_DISTRIBUICAO_REDE");
    U_DigitacaoPedidoDetalheDistribuicaoFilho::SqlEntregas(*Q_Entregas);
    Q_LocalizaColuna->SQL().Add("SELECT CLA.CODIGO_CLIENTE, CLA.COLUNA FROM (" +
                                U_DigitacaoPedidoDetalhesRedeLojas::ColunasDistribuicaoSql() + ") CLA");
    Q_LocalizaColuna->SQL().Add(" ORDER BY CLA.COLUNA");

    TcxGridDBBandedTableView* v = cxGridDistribuicaoRedeDBBTV;
    v->OptionsData.Inserting = false;
    v->OptionsData.Deleting = false;
    v->OptionsView.GroupByBox = false;
    v->OptionsBehavior.GoToNextCellOnEnter = true;
    // A store's quantity is written, and the row's total shown, as its cell is left.
    v->DataController.Options.Include(dcoImmediatePost);
    TcxGridBand* fixa = v->Bands.Add();
    fixa->Caption = "Distribuição";
    fixa->FixedLeft = true;
    fixa->Width = kLarguraFixa;
    // The destinations' band has no caption: each column names its store or date.
    TcxGridBand* destinos = v->Bands.Add();
    destinos->Visible = false;
    const struct {
        const char* Campo;
        const char* Titulo;
        int Largura;
        const char* Formato;
    } fixas[] = {{"CODIGO_PRODUTO", "Produto", 60, ""},           {"DESCRICAO", "Descrição", 200, ""},
                 {"QUANTIDADE_ITEM", "Qtde", 60, "###,##0.#"},    {"PESO_ITEM", "Peso", 70, "###,###0.000"},
                 {"TIPO_UNIDADE_MEDIDA", "Und.", 40, ""},         {"ID_PEDIDO_DISTRIBUICAO_REDE", "", 40, ""},
                 {"TOTAL_DISTRIBUIDO", "Total   Distribuido", 100, "###,###0.000"}};
    int indice = 0;
    for (const auto& c : fixas) {
        auto* col = Make<TcxGridDBBandedColumn>(this, v, std::string("cxGridDistribuicaoRedeDBBTV") + c.Campo).Get();
        col->Caption = c.Titulo;
        col->Width = c.Largura;
        col->DataBinding.FieldName = c.Campo;
        col->Options.Editing = false;
        col->Visible = std::string(c.Campo) != "ID_PEDIDO_DISTRIBUICAO_REDE";
        col->Position.BandIndex = 0;
        col->Position.ColIndex = indice++;
    }
    for (int n = 1; n <= kColunasDistribuicao; ++n) {
        auto* col = Make<TcxGridDBBandedColumn>(this, v, "cxGridDistribuicaoRedeDBBTVQUANTIDADE_" + N(n)).Get();
        col->DataBinding.FieldName = "QUANTIDADE_" + N(n);
        col->Width = 100;
        col->Visible = false;
        col->HeaderAlignmentHorz = taCenter;
        col->Position.BandIndex = 1;
        col->Position.ColIndex = n - 1;
        auto& p = col->SetPropertiesClass<TcxCurrencyEditProperties>();
        p.DisplayFormat = ",0.000";
        p.DecimalPlaces = 3;
        p.OnValidate = [this, n](rtl::TObject* s, rtl::Variant& d, std::string& e, bool& erro) {
            const TValidador validador = kValidadores[n - 1];
            (this->*validador)(s, d, e, erro);
        };
    }

    ckbDistribuicaoRede->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick);
    ckbDistribuirPedidoFilho->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::ckbDistribuirPedidoFilhoClick);
    btnDestinos->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::btnDestinosClick);
    btnEntregas->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::btnEntregasClick);
    cxGridDistribuicaoRede->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeExit);
    Q_ItemDistribuicaoRede->BeforePost = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeBeforePost);
    Q_ItemDistribuicaoRede->AfterPost = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterPost);
    Q_ItemDistribuicaoRede->AfterOpen = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterOpen);
}

void TF_DigitacaoPedidoDetalhe::AbreItemDistribuicaoRede() {
    Q_ItemDistribuicaoRede->Close();
    Q_ItemDistribuicaoRede->ParamByName("SEQUENCIAL_PEDIDO").SetValue(MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
    Q_ItemDistribuicaoRede->Open();
}

void TF_DigitacaoPedidoDetalhe::HabilitaColunasDistribuicao(bool Editavel) {
    for (int n = 1; n <= kColunasDistribuicao; ++n)
        if (auto* c = ColunaQuantidade(*this, n)) c->Options.Editing = Editavel;
}

double TF_DigitacaoPedidoDetalhe::calculaTotalDistribuido(const rtl::Variant& NovoValor, int Coluna) {
    const double novo = Digitado(NovoValor);
    db::TQuery* q = Q_ItemDistribuicaoRede;
    if (!q->Active() || q->IsEmpty()) return 0;
    double total = 0;
    for (int n = 1; n <= kColunasDistribuicao; ++n)
        total += n == Coluna ? novo : Campo(q, ("QUANTIDADE_" + N(n)).c_str());
    return total;
}

void TF_DigitacaoPedidoDetalhe::validaQuantidadeDistribuida(int Coluna, rtl::Variant& DisplayValue,
                                                              std::string& ErrorText, bool& Error) {
    if (!Excede(calculaTotalDistribuido(DisplayValue, Coluna), Campo(Q_ItemDistribuicaoRede, "QUANTIDADE"))) return;
    ErrorText = kExcedeQuantidade;
    Error = true;
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeBeforePost(db::TDataSet& DataSet) {
    double soma = 0;
    for (int n = 1; n <= kColunasDistribuicao; ++n) soma += Campo(&DataSet, ("QUANTIDADE_" + N(n)).c_str());
    // The grid posts a row before its focus leaves it: refused here, the
    // focus stays on this row, the one the user was leaving. Moving it on
    // would post the row again.
    if (Excede(soma, Campo(&DataSet, "QUANTIDADE"))) Recusa(kExcedeQuantidade, vcl::mtError);
    DataSet.FieldByName("TOTAL_DISTRIBUIDO").SetAsFloat(soma);
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterPost(db::TDataSet& DataSet) {
    DataSet.ApplyUpdates();
    DataSet.CommitUpdates();
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterOpen(db::TDataSet& DataSet) {
    const std::pair<const char*, const char*> formatos[] = {
        {"TOTAL_DISTRIBUIDO", "###,###0.000"}, {"PESO_ITEM", "###,###0.000"}, {"QUANTIDADE_ITEM", "###,##0.#"}};
    for (const auto& [campo, formato] : formatos)
        if (auto* f = dynamic_cast<db::TNumericField*>(&DataSet.FieldByName(campo))) f->DisplayFormat = formato;
}

void TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeExit(rtl::TObject*) {
    if (Q_ItemDistribuicaoRede->Active() && Q_ItemDistribuicaoRede->State() == db::dsEdit) Q_ItemDistribuicaoRede->Post();
}

void TF_DigitacaoPedidoDetalhe::AtualizaGradeDistribuicao() {
    sincronizaDistribuicaoRede();
    AbreItemDistribuicaoRede();
    for (int n = 1; n <= kColunasDistribuicao; ++n)
        if (auto* c = ColunaQuantidade(*this, n)) c->Visible = false;
    vcl::TcxGridBands& bandas = cxGridDistribuicaoRedeDBBTV->Bands;
    bandas[0]->Width = kLarguraFixa;
    bandas[1]->Visible = false;
    db::TQuery* q = Q_ItemDistribuicaoRede;
    if (q->IsEmpty()) return;
    const bool filho = Campo(MainTable, "DISTRIBUIR_PEDIDO_FILHO") == 1;
    if (filho) {
        Q_Entregas->Close();
        Q_Entregas->ParamByName("SEQUENCIAL_PEDIDO").SetValue(MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
        Q_Entregas->Open();
        Q_Entregas->First();
    }
    int visiveis = 0;
    for (int n = 1; n <= kColunasDistribuicao; ++n) {
        vcl::TcxGridDBBandedColumn* c = ColunaQuantidade(*this, n);
        if (!c || q->FieldByName("CODIGO_CLIENTE_" + N(n)).IsNull()) continue;
        if (!filho) {
            c->Caption = Texto(q, ("CODIGO_CLIENTE_" + N(n)).c_str()) + "\r" +
                         rtl::Copy(Texto(q, ("NOME_FANTASIA_" + N(n)).c_str()), 1, kTamanhoTitulo);
        } else if (!Q_Entregas->Eof()) {
            c->Caption = rtl::FormatDateTime("dd/mm/yyyy", Q_Entregas->FieldByName("DATA_ENTREGA").AsDateTime());
            Q_Entregas->Next();
        } else {
            c->Caption.clear();  // a column past the last delivery date
        }
        c->Visible = true;
        ++visiveis;
    }
    if (visiveis == 0) return;
    bandas[1]->Visible = true;
    cxGridDistribuicaoRedeDBBTV->OptionsView.ColumnAutoWidth = false;
    bandas[1]->Width = kLarguraColuna * visiveis;
}

void TF_DigitacaoPedidoDetalhe::alternaDistribuicao(vcl::TCheckBox* Caixa, vcl::TCheckBox* Outra, const char* Campo,
                                                     const char* Titulo, const char* Aviso) {
    if (Caixa->Checked() && Outra->Checked()) {
        // Refused: the box goes back without running this handler again.
        auto clique = Caixa->OnClick;
        Caixa->OnClick = nullptr;
        Caixa->SetChecked(false);
        Caixa->OnClick = clique;
        Recusa(Aviso, vcl::mtWarning);
    }
    if (Editando()) MainTable->FieldByName(Campo).SetAsFloat(Caixa->Checked() ? 1 : 0);
    if (Caixa->Checked()) {
        tabDistribuicaoRede->SetCaption(Titulo);
        tabDistribuicaoRede->SetTabVisible(true);
        AbreItemDistribuicaoRede();
    } else {
        Q_ItemDistribuicaoRede->Close();
        tabDistribuicaoRede->SetTabVisible(false);
    }
}

void TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick(rtl::TObject*) {
    if (!ckbDistribuicaoRede->Enabled()) return;
    alternaDistribuicao(ckbDistribuicaoRede, ckbDistribuirPedidoFilho, "DISTRIBUICAO_REDE", "Distribuição Rede",
                        "Operação não permitida! Para ativar a Distribuição de Rede o parâmetro Dividir em pedidos "
                        "filhos para o mesmo cliente deverá estar desmarcado. Verifique!");
    ExibeDistribuirPedidoFilho();
}

void TF_DigitacaoPedidoDetalhe::ckbDistribuirPedidoFilhoClick(rtl::TObject*) {
    if (!ckbDistribuirPedidoFilho->Visible() || !pnlDistribuirPedidoFilho->Visible()) return;
    alternaDistribuicao(ckbDistribuirPedidoFilho, ckbDistribuicaoRede, "DISTRIBUIR_PEDIDO_FILHO",
                        "Distribuição Pedido",
                        "Operação não permitida! Para ativar a Dividir em pedidos filhos para o mesmo cliente o "
                        "parâmetro Distribuição de Rede deverá estar desmarcado. Verifique!");
}

void TF_DigitacaoPedidoDetalhe::ExibeDistribuirPedidoFilho() {
    const bool permite = Q_Categoria->Active() && !Q_Categoria->IsEmpty() &&
                         Campo(Q_Categoria, "PERMITE_DISTRIBUIR_PEDIDO") == 1;
    const bool filho = !MainTable || !MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull();
    pnlDistribuirPedidoFilho->SetVisible(permite && !filho && !ckbDistribuicaoRede->Checked());
}

void TF_DigitacaoPedidoDetalhe::btnDestinosClick(rtl::TObject*) {
    if (Editando()) {
        Grava();
        EditaCabecalho();
    }
    try {
        rtl::TFreeOnExit<TF_DigitacaoPedidoDetalhesRedeLojas> dialogo(
            vcl::CreateForm<TF_DigitacaoPedidoDetalhesRedeLojas>(this, F_DigitacaoPedidoDetalhesRedeLojas));
        dialogo->ShowModal();
    } catch (...) {
        AtualizaGradeDistribuicao();
        throw;
    }
    AtualizaGradeDistribuicao();
}

void TF_DigitacaoPedidoDetalhe::btnEntregasClick(rtl::TObject*) {
    if (Editando()) {
        Grava();
        EditaCabecalho();
    }
    const db::TField& emissao = MainTable->FieldByName("DATA_EMISSAO");
    const bool distribuido = Q_ItemDistribuicaoRede->Active() && !Q_ItemDistribuicaoRede->IsEmpty() &&
                             Campo(Q_ItemDistribuicaoRede, "TOTAL_DISTRIBUIDO_GERAL") > 0;
    try {
        rtl::TFreeOnExit<TF_DigitacaoPedidoDetalheDistribuicaoFilho> dialogo(
            vcl::CreateForm<TF_DigitacaoPedidoDetalheDistribuicaoFilho>(this, F_DigitacaoPedidoDetalheDistribuicaoFilho));
        dialogo->FSequencialPedido = Campo(MainTable, "SEQUENCIAL_PEDIDO");
        dialogo->FCodigoCliente = Campo(MainTable, "CODIGO_CLIENTE");
        dialogo->FNomeCliente = Texto(MainTable, "NOME_CLIENTE");
        dialogo->FDataEmissaoPedido =
            emissao.IsNull() ? rtl::DateOf(U_KORVA::RetornaDataServidor()) : emissao.AsDateTime();
        dialogo->FPossuiDistribuicao = distribuido;
        dialogo->ShowModal();
    } catch (...) {
        AtualizaGradeDistribuicao();
        throw;
    }
    AtualizaGradeDistribuicao();
}
