// The taxes tab and the totals of the inbound invoice detail: the nature
// of the tax lines and its checks by state, the generated ICMS/IPI/PIS/
// COFINS/ISS lines and the manual ones, the other taxes, the note's total
// and the items recomputed when the products value, the discount or the
// expenses change.
#include <cfenv>
#include <cmath>
#include <string>

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace inbound_detalhe;
using foundation_detail::Consulta;

namespace {

// Freight notes (:FRETE 1) leave type 11 out; a null :FRETE counts as 0 and keeps it. The order is
// by the label the DECODE yields, not by the code, so COFINS (4) sorts ahead of ICMS (1). For a
// company country of 5860, type 1 is labelled IVA instead of ICMS.
const char* const kGrade[] = {
    "SELECT /*PRG #1756*/ T.*,",
    "       DECODE(T.CODIGO_TIPO_IMPOSTO, 1, DECODE(C.CODIGO_PAIS_EMPRESA, 5860, 'IVA', 'ICMS'), 2, 'IPI', 3, 'PIS',",
    "              4, 'COFINS', 11, 'ISS') TIPO_IMPOSTO",
    "  FROM KORVA_MAT.V_TRIBUTACAO_ENTRADA T, KORVA.CONFIG_KORVA C",
    " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    "   AND ((NVL(:FRETE, 0) = 0 AND T.CODIGO_TIPO_IMPOSTO IN (1, 2, 3, 4, 11))",
    "     OR (NVL(:FRETE, 0) = 1 AND T.CODIGO_TIPO_IMPOSTO IN (1, 2, 3, 4)))",
    "   AND T.CODIGO_TIPO_TRIBUTACAO IN (1, 2, 3, 4, 5)",
    " ORDER BY TIPO_IMPOSTO"};

// In country 55 this list completes kGrade: types 1 to 4 are left to the other grid, and type 11
// shows here only on a freight note, just when kGrade drops it. With another country, or a null
// one, which counts as 0, nothing is held back by type. The outer join keeps a line whose tax type
// has no TIPO_IMPOSTO row.
const char* const kOutras[] = {
    "SELECT /*PRG #1756*/ T.*, TI.DESCRICAO NOME_IMPOSTO, TI.RETENCAO_FONTE, TI.BASE_CALCULO_CUMULATIVA,",
    "       TI.TIPO_ALIQUOTA_IMP_RETENCAO",
    "  FROM KORVA_MAT.V_TRIBUTACAO_ENTRADA T, KORVA_FIS.TIPO_IMPOSTO TI",
    " WHERE TI.CODIGO_TIPO_IMPOSTO(+) = T.CODIGO_TIPO_IMPOSTO",
    "   AND T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_TIPO_TRIBUTACAO = 1",
    "   AND (NVL(:CODIGO_PAIS, 0) <> 55 OR (T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4)",
    "        AND (NVL(:FRETE, 0) = 1 OR T.CODIGO_TIPO_IMPOSTO <> 11)))",
    " ORDER BY T.SEQUENCIAL_TRIBUTACAO_ENTRADA"};

// "begin <corpo> commit; end;" with the given parameters.
void BlocoComCommit(const std::string& corpo, std::initializer_list<Parametro> parametros) {
    // The commit sits inside the block, so the statement is durable as soon as this returns and a
    // later failure in the caller cannot undo it. `corpo` must end with its own semicolon, since
    // it is pasted straight before the commit.
    Consulta b;
    b.Linha("begin").Linha(corpo).Linha("  commit;").Linha("end;");
    for (const auto& [nome, valor] : parametros) b.ParamByName(nome).SetValue(valor);
    b.ExecSQL();
}

// Half to even at two decimals, as the other-tax base is compared.
double DuasCasasPar(double v) {
    // nearbyint follows the thread's current rounding mode, so the mode is set for this one call
    // and then put back for the rest of the program. Ties go to the even cent: 0.125 becomes 12.5
    // and gives 0.12, while 0.375 becomes 37.5 and gives 0.38.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v * 100) / 100;
    std::fesetround(modo);
    return r;
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraImpostos() {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Novo;
    // The list is emptied first because Add only appends; a statement already held by the query
    // would otherwise run into this one.
    Q_Grid_Tributacao->SQL().Clear();
    for (const char* l : kGrade) Q_Grid_Tributacao->SQL().Add(l);
    // The grid reads a view joined to the configuration table, but its changes must reach
    // KORVA_MAT.TRIBUTACAO_ENTRADA. The three statements of this object do that by hand, so a
    // column that only the SELECT knows, such as TIPO_IMPOSTO, is shown and never written.
    UpdateSQL1 = Make<db::TUpdateSQL>(this, "UpdateSQL1");
    // The order here must match the VALUES list of the insert below, position by position. A new
    // column goes into both at the same place, and into the update too, which spells out its own
    // list.
    const char* colunas =
        "SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO,"
        " ALIQUOTA, IMPOSTO_CREDITADO, OBSERVACOES, REDUCAO_BASE_ICMS, IMPOSTO_CALCULADO, ID_TRIBUTACAO_BASE,"
        " ALIQUOTA_ICMS_CORRESP";
    UpdateSQL1->InsertSQL().SetText(std::string("INSERT /*PRG #1756*/ INTO KORVA_MAT.TRIBUTACAO_ENTRADA "
                                                "(SEQUENCIAL_TRIBUTACAO_ENTRADA, ") +
                                    colunas +
                                    ", ORIGEM) VALUES (:SEQUENCIAL_TRIBUTACAO_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA,"
                                    " :CODIGO_TIPO_IMPOSTO, :CODIGO_TIPO_TRIBUTACAO, :CODIGO_NATUREZA_OPERACAO,"
                                    " :BASE_CALCULO, :ALIQUOTA, :IMPOSTO_CREDITADO, :OBSERVACOES, :REDUCAO_BASE_ICMS,"
                                    " :IMPOSTO_CALCULADO, :ID_TRIBUTACAO_BASE, :ALIQUOTA_ICMS_CORRESP, :ORIGEM)");
    // ORIGEM is absent on purpose of the update's effect: changing a line leaves its origin as it
    // was, so a manual line stays manual. The WHERE uses the :OLD_ value, the key as it was before
    // the edit.
    UpdateSQL1->ModifySQL().SetText(
        "UPDATE /*PRG #1756*/ KORVA_MAT.TRIBUTACAO_ENTRADA SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO = :CODIGO_TIPO_TRIBUTACAO,"
        " CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO, BASE_CALCULO = :BASE_CALCULO, ALIQUOTA = :ALIQUOTA,"
        " IMPOSTO_CREDITADO = :IMPOSTO_CREDITADO, OBSERVACOES = :OBSERVACOES, REDUCAO_BASE_ICMS = :REDUCAO_BASE_ICMS,"
        " IMPOSTO_CALCULADO = :IMPOSTO_CALCULADO, ID_TRIBUTACAO_BASE = :ID_TRIBUTACAO_BASE,"
        " ALIQUOTA_ICMS_CORRESP = :ALIQUOTA_ICMS_CORRESP"
        " WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA");
    UpdateSQL1->DeleteSQL().SetText("DELETE /*PRG #1756*/ FROM KORVA_MAT.TRIBUTACAO_ENTRADA"
                                    " WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA");
    // With cached updates a post stays in memory; the insert, update or delete above runs only
    // when the updates are applied.
    Q_Grid_Tributacao->SetCachedUpdates(true);
    Q_Grid_Tributacao->SetUpdateObject(UpdateSQL1);
    Q_Grid_Tributacao->AfterOpen = rtl::Bind(this, &Self::Q_Grid_TributacaoAfterOpen);
    Q_Grid_Tributacao->AfterInsert = rtl::Bind(this, &Self::Q_Grid_TributacaoAfterInsert);
    Q_Grid_Tributacao->BeforePost = rtl::Bind(this, &Self::Q_Grid_TributacaoBeforePost);

    Q_Outra_Tributacao->SQL().Clear();
    for (const char* l : kOutras) Q_Outra_Tributacao->SQL().Add(l);
    Upd_Outra_Tributacao = Make<db::TUpdateSQL>(this, "Upd_Outra_Tributacao");
    // An empty base, rate or value is stored as 0. The line is stored as
    // typed by hand ("M"): without an origin the generation would take it
    // for one of its own and delete it.
    Upd_Outra_Tributacao->InsertSQL().SetText(
        "INSERT /*PRG #1756*/ INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA,"
        " SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA,"
        " IMPOSTO_CREDITADO, CODIGO_NATUREZA_OPERACAO, DESTACADO, ID_TIPO_RETENCAO_IRRF, LIBERADO_IMPOSTO_CREDITADO,"
        " ORIGEM) VALUES (:SEQUENCIAL_TRIBUTACAO_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_TIPO_IMPOSTO, 1,"
        " DECODE(:BASE_CALCULO,NULL,0,:BASE_CALCULO), DECODE(:ALIQUOTA,NULL,0,:ALIQUOTA),"
        " DECODE(:IMPOSTO_CREDITADO,NULL,0,:IMPOSTO_CREDITADO), :CODIGO_NATUREZA_OPERACAO, :DESTACADO,"
        " :ID_TIPO_RETENCAO_IRRF, :LIBERADO_IMPOSTO_CREDITADO, 'M')");
    // ORIGEM, CODIGO_TIPO_TRIBUTACAO and CODIGO_NATUREZA_OPERACAO keep their stored values on a
    // change. DECODE treats two nulls as equal, which is why DECODE(x,NULL,0,x) turns an empty
    // amount into 0 where a plain comparison with NULL would not match.
    Upd_Outra_Tributacao->ModifySQL().SetText(
        "UPDATE /*PRG #1756*/ KORVA_MAT.TRIBUTACAO_ENTRADA SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO, BASE_CALCULO = DECODE(:BASE_CALCULO,NULL,0,:BASE_CALCULO),"
        " ALIQUOTA = DECODE(:ALIQUOTA,NULL,0,:ALIQUOTA),"
        " IMPOSTO_CREDITADO = DECODE(:IMPOSTO_CREDITADO,NULL,0,:IMPOSTO_CREDITADO), DESTACADO = :DESTACADO,"
        " ID_TIPO_RETENCAO_IRRF = :ID_TIPO_RETENCAO_IRRF, LIBERADO_IMPOSTO_CREDITADO = :LIBERADO_IMPOSTO_CREDITADO"
        " WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA");
    Upd_Outra_Tributacao->DeleteSQL().SetText("DELETE /*PRG #1756*/ FROM KORVA_MAT.TRIBUTACAO_ENTRADA"
                                              " WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA");
    Q_Outra_Tributacao->SetCachedUpdates(true);
    Q_Outra_Tributacao->SetUpdateObject(Upd_Outra_Tributacao);
    Q_Outra_Tributacao->AfterOpen = rtl::Bind(this, &Self::Q_Outra_TributacaoAfterOpen);
    Q_Outra_Tributacao->AfterInsert = rtl::Bind(this, &Self::Q_Outra_TributacaoAfterInsert);
    Q_Outra_Tributacao->BeforePost = rtl::Bind(this, &Self::Q_Outra_TributacaoBeforePost);
    Q_Outra_Tributacao->AfterPost = rtl::Bind(this, &Self::Q_Outra_TributacaoAfterPost);
    Q_Outra_Tributacao->AfterScroll = rtl::Bind(this, &Self::Q_Outra_TributacaoAfterScroll);

    ds_grid_tributacao = Make<db::TDataSource>(this, "ds_grid_tributacao");
    ds_grid_tributacao->SetDataSet(Q_Grid_Tributacao);
    // The event fires as the cursor moves or the data changes, so the remove button follows the
    // current line. It can fire before the popup menus further down exist, and the handler checks
    // for that.
    ds_grid_tributacao->OnDataChange = [this](db::TDataSource&, db::TField*) { ds_grid_tributacaoDataChange(); };
    DS_Outra_Tributacao = Make<db::TDataSource>(this, "DS_Outra_Tributacao");
    DS_Outra_Tributacao->SetDataSet(Q_Outra_Tributacao);

    grd_Tributacao->SetDataSource(ds_grid_tributacao);
    Colunas(grd_Tributacao, {{"Tipo Imposto", "TIPO_IMPOSTO", 80}, {"Natureza", "CODIGO_NATUREZA_OPERACAO", 60},
                              {"Descrição", "DESCRICAO_NATUREZA_OPERACAO", 200}, {"Tipo", "TRIBUTACAO", 90},
                              {"Base Cálculo", "BASE_CALCULO", 100}, {"Alíquota", "ALIQUOTA", 70},
                              {"Valor Imposto", "IMPOSTO_CREDITADO", 100}, {"Observações", "OBSERVACOES", 200}});
    grd_Tributacao->OnCellClick = [this](vcl::TColumn*) { view_TributacaoCellClick(); };
    grd_Outra_Tributacao->SetDataSource(DS_Outra_Tributacao);
    Colunas(grd_Outra_Tributacao, {{"Imposto", "NOME_IMPOSTO", 220}, {"Base Cálculo", "BASE_CALCULO", 100},
                                    {"Alíquota", "ALIQUOTA", 70}, {"Valor", "IMPOSTO_CREDITADO", 100}});
    // A double click does what the "Modifica" button does, and only while that button is enabled.
    // Q_Outra_TributacaoAfterScroll disables it on a generated line, so a double click there has
    // no effect.
    grd_Outra_Tributacao->OnDblClick = [this](rtl::TObject*) {
        if (b_modifica_tributacao->Enabled()) b_modifica_tributacaoClick(b_modifica_tributacao);
    };

    // Makes room for the search button placed next: it starts at 88 and is 22 wide, so it ends at
    // 110, and the caption with the nature's name begins at 120.
    Label32->Left = 120;
    SpeedButton1 = Make<TSpeedButton>(this, Panel8, "SpeedButton1").Caption("...").Hint("Pesquisa (F3)")
                       .Bounds(88, 17, 22, 21);
    b_gera_tributacao = Make<TSpeedButton>(this, Panel8, "b_gera_tributacao").Caption("Processar").Size(90, 24);
    b_gera_tributacao->Left = 420;
    b_gera_tributacao->Top = 15;
    // Stays off until Edit1Exit finds a code other than "" and "0".
    b_gera_tributacao->SetEnabled(false);
    b_add_tributacao = Make<TSpeedButton>(this, Panel12, "b_add_tributacao").Caption("Adiciona").Size(90, 24);
    // The list is cut down to the single entry "0", which Edit1Exit treats like an empty field
    // when it decides whether "Processar" may be used.
    Edit1->Items.Clear();
    Edit1->Items.Add("0");
    Edit1->OnExit = rtl::Bind(this, &Self::Edit1Exit);
    Edit1->OnKeyDown = rtl::Bind(this, &Self::Edit1KeyDown);
    SpeedButton1->OnClick = rtl::Bind(this, &Self::SpeedButton1Click);
    b_gera_tributacao->OnClick = rtl::Bind(this, &Self::b_gera_tributacaoClick);
    b_adiciona_tributacao->OnClick = rtl::Bind(this, &Self::b_adiciona_tributacaoClick);
    b_exclui_tributacao->OnClick = rtl::Bind(this, &Self::b_exclui_tributacaoClick);
    b_add_tributacao->OnClick = rtl::Bind(this, &Self::b_add_tributacaoClick);
    b_modifica_tributacao->OnClick = rtl::Bind(this, &Self::b_modifica_tributacaoClick);
    b_del_tributacao->OnClick = rtl::Bind(this, &Self::b_del_tributacaoClick);
    // The buttons beside the ICMS/IPI grid are hidden once a tab is shown:
    // its menu is then the clerk's way to a line typed by hand.
    PopupMenuTributacao = MenuDosBotoes(this, grd_Tributacao, "PopupMenuTributacao",
                                        {{MenuItem1, "MenuItem1", "Adiciona", "Ins", b_adiciona_tributacao},
                                         {MenuItem3, "MenuItem3", "Exclui", "Ctrl+Del", b_exclui_tributacao}});
    PopupMenuOutrosImpostos = MenuDosBotoes(this, grd_Outra_Tributacao, "PopupMenuOutrosImpostos",
                                            {{Adiciona5, "Adiciona5", "Adiciona", "Ins", b_add_tributacao},
                                             {Modifica5, "Modifica5", "Modifica", "Enter", b_modifica_tributacao},
                                             {Exclui5, "Exclui5", "Exclui", "Ctrl+Del", b_del_tributacao}});

    // the totals panel. A total the screen's lock left read-only is only
    // looked at: entering or leaving it must not rewrite the note.
    auto senaoTravado = [](vcl::TDBEdit* e, rtl::TNotifyEvent acao) -> rtl::TNotifyEvent {
        // ReadOnly is read when the event fires, not when the handler is attached, so a lock set
        // or lifted after this set-up is respected. The closure holds a bare pointer to the
        // control, which must live as long as its handler.
        return [e, acao](rtl::TObject* Sender) {
            if (!e->ReadOnly) acao(Sender);
        };
    };
    DBEdit7->OnEnter = senaoTravado(DBEdit7, rtl::Bind(this, &Self::DBEdit7Enter));
    DBEdit7->OnExit = senaoTravado(DBEdit7, rtl::Bind(this, &Self::DBEdit7Exit));
    // Not wrapped like its neighbours: this handler only remembers the current expenses and does
    // not touch the note, so it may run on a locked field.
    DBEdit9->OnEnter = rtl::Bind(this, &Self::DBEdit9Enter);
    DBEdit9->OnExit = senaoTravado(DBEdit9, rtl::Bind(this, &Self::DBEdit9Exit));
    DBEdit8->OnExit = senaoTravado(DBEdit8, rtl::Bind(this, &Self::DBEdit8Exit));
    // Entering the total is enough to recompute it from its parts.
    DBEdit10->OnEnter = senaoTravado(DBEdit10, rtl::Bind(this, &Self::Valor_Total));
    // Find may return null for a control that the form does not have, in which case the name is
    // skipped.
    for (const char* nome : {"DBEdit6", "DBEdit26", "Edt_VAlorFCPST"})
        if (auto* e = Find<vcl::TDBEdit>(nome)) {
            // filled from the items, not typed
            e->SetEnabled(false);
            e->Color = vcl::clMenu;
            e->OnExit = senaoTravado(e, rtl::Bind(this, &Self::TotalExit));
        }
    for (vcl::TDBEdit* e : {DBEdit27, DBEdit29}) e->OnExit = senaoTravado(e, rtl::Bind(this, &Self::TotalExit));

    // Both dialogs are created once and reused for each line. They must exist before a line is
    // added or posted: the button handlers call them, and Q_Outra_TributacaoBeforePost reads the
    // second one's panel and fields.
    F_Nota_Entrada_Detalhe_Tributacao_Novo = vcl::CreateForm<TF_Nota_Entrada_Detalhe_Tributacao_Novo>(this, this);
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo =
        vcl::CreateForm<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>(this, this);
}

// ---- the nature of the tax lines ------------------------------------------------------------

double TF_Nota_Entrada_Detalhe_Novo::NaturezaDigitada() const {
    // An empty field counts as nature 0. Text that is not a number makes StrToFloat raise, so the
    // callers get an exception rather than a silent 0.
    const std::string t = rtl::Trim(Edit1->Text());
    return t.empty() ? 0 : rtl::StrToFloat(t);
}

rtl::Variant TF_Nota_Entrada_Detalhe_Novo::PaisDaNota() {
    // Goes from the note's company to its country through id_pais, but returns codigo_pais, the
    // code that the queries compare with 55. Passing id_pais instead would choose the wrong set of
    // other taxes.
    return U_KORVA::RetornaCampo("korva_fis.pais, korva_fis.empresa", "pais.codigo_pais", "empresa.codigo_empresa",
                                 "pais.id_pais = empresa.id_pais", Nota().FieldByName("CODIGO_EMPRESA").Value());
}

void TF_Nota_Entrada_Detalhe_Novo::Edit1KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    // F3 follows the button's state, so disabling the button also shuts the shortcut.
    if (Key == vcl::VK_F3 && SpeedButton1->Enabled()) SpeedButton1->Click();
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton1Click(rtl::TObject*) {
    FocaPrimeiro({Edit1});
    db::TQuery& n = Nota();
    std::string filtro;
    // Narrows the list by the two states, with the same three kinds RecusaNatureza checks later.
    // Company SP with partner SP lists 'DE', SP with RJ lists 'FE', and SP with EX lists 'EI'. A
    // freight note gets the list without this filter.
    if (Num(n, "EH_FRETE") != 1) {
        const std::string ufEmpresa = n.FieldByName("UF_EMPRESA").AsString();
        const std::string ufParceiro = n.FieldByName("UF_CLIENTE_FORNECEDOR").AsString();
        filtro = ufEmpresa == ufParceiro ? " AND TIPO_NATUREZA = 'DE'"
                 : ufParceiro != "EX"    ? " AND TIPO_NATUREZA = 'FE'"
                                         : " AND TIPO_NATUREZA = 'EI'";
    }
    const rtl::Variant codigo =
        Pesquisa5("SELECT NOME \"Descrição\", CODIGO_NATUREZA_OPERACAO \"Código\" FROM KORVA_MAT.NATUREZA_OPERACAO"
                  " WHERE OPERACAO = 'E'" +
                      filtro + " ORDER BY NOME",
                  2, 1, 1);
    // Leaving the search without a choice keeps the code already in the field.
    if (codigo.IsNullOrEmpty()) return;
    Edit1->SetText(codigo.AsString());
    // Setting the text from code does not leave the field, so its exit is run by hand to check the
    // code, show its name and reopen the grid.
    Edit1Exit(Edit1);
}

// The nature's checks by the note's states; "" when the code may be used.
// `nome` gets the name of a nature that exists.
std::string TF_Nota_Entrada_Detalhe_Novo::RecusaNatureza(const std::string& texto, std::string& nome) {
    db::TQuery& n = Nota();
    Consulta c;
    // The name is handed out before the state checks, so a caller has it even for a nature refused
    // because of the states. Only an unknown code leaves `nome` as the caller passed it.
    c.Linha("SELECT TIPO_NATUREZA, NOME FROM KORVA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO");
    c.ParamByName("CODIGO").SetValue(rtl::StrToFloat(texto));
    c.Open();
    if (c.IsEmpty()) return "CFOP inexistente !";
    nome = c.FieldByName("NOME").AsString();
    // The state rules are skipped for freight notes and for a company of country 5860; there the
    // nature only has to exist.
    if (Num(n, "EH_FRETE") == 0 && PaisEmpresa() != 5860) {
        const std::string tipo = c.FieldByName("TIPO_NATUREZA").AsString();
        const std::string ufEmpresa = n.FieldByName("UF_EMPRESA").AsString();
        const std::string ufParceiro = n.FieldByName("UF_CLIENTE_FORNECEDOR").AsString();
        // Example: company SP, partner RJ and a nature of kind 'DE'. The states differ, so this
        // test passes; the partner is not EX, so the next one passes; the third wants 'FE' and
        // refuses.
        if (ufEmpresa == ufParceiro && tipo != "DE") return "Não pode utilizar esta CFOP, pois não é de Dentro do Estado!";
        if (ufParceiro == "EX" && tipo != "EI") return "Não pode utilizar esta CFOP, pois não é Exportação/Importação !";
        if (ufEmpresa != ufParceiro && ufParceiro != "EX" && tipo != "FE")
            return "Não pode utilizar esta CFOP, pois não é Fora do Estado!";
    }
    return "";
}

void TF_Nota_Entrada_Detalhe_Novo::Edit1Exit(rtl::TObject*) {
    const std::string texto = rtl::Trim(Edit1->Text());
    // Set before the early return and before the checks, so clearing the field also turns
    // "Processar" off.
    b_gera_tributacao->SetEnabled(!texto.empty() && texto != "0");
    if (texto.empty()) return;
    db::TQuery& n = Nota();
    std::string nome;
    const std::string recusa = RecusaNatureza(texto, nome);
    if (!recusa.empty()) {
        // The refusal text doubles as its code, here and where the caption is set below. Rewording
        // a message in RecusaNatureza without changing these comparisons would silently switch the
        // branch off.
        if (recusa == "Não pode utilizar esta CFOP, pois não é Fora do Estado!")
            PageControl1->SetActivePage(TabSheetImpostos);
        vcl::MessageDlg(recusa, vcl::mtError, {vcl::mbOK});
        marcaDivergencia();
        // When the field can take the focus, the user is returned to it and Abort ends the exit
        // without a further message. When it cannot, for example because its tab is hidden, the
        // method goes on and still reopens the grid.
        if (Edit1->CanFocus()) {
            Edit1->SetFocus();
            rtl::Abort();
        }
    }
    // A nature that exists but does not suit the states still shows its name; an unknown code
    // keeps the previous caption, as there is no name to show.
    if (recusa != "CFOP inexistente !") Label32->SetCaption(nome);
    Reabre(Q_Grid_Tributacao, {{"SEQUENCIAL_NOTA_ENTRADA", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
                               {"FRETE", n.FieldByName("EH_FRETE").Value()}});
    FormataCampo(Q_Grid_Tributacao, "BASE_CALCULO", "#,###,###,##0.00");
    FormataCampo(Q_Grid_Tributacao, "IMPOSTO_CREDITADO", "#,###,###,##0.00");
    FormataCampo(Q_Grid_Tributacao, "ALIQUOTA", "#,###,###,##0.0000");
}

void TF_Nota_Entrada_Detalhe_Novo::view_TributacaoCellClick() {
    // Copies the clicked line's nature into the field without running Edit1Exit. That exit would
    // check the code and reopen the grid, which is not wanted for a mere click on a line already
    // stored.
    if (!Tem(Q_Grid_Tributacao)) return;
    db::TField& cfop = Q_Grid_Tributacao->FieldByName("CODIGO_NATUREZA_OPERACAO");
    // The comparison is numeric, so the lookup of the name is spared when the field already holds
    // the same code in another spelling.
    if (cfop.IsNull() || cfop.AsFloat() == NaturezaDigitada()) return;
    Edit1->SetText(cfop.AsString());
    Label32->SetCaption(U_KORVA::RetornaCampo("KORVA_MAT.Natureza_Operacao", "Nome", "Codigo_Natureza_Operacao", "",
                                              cfop.Value())
                            .AsString());
}

// ---- generated and manual ICMS/IPI lines ----------------------------------------------------

// Note `chave`'s generated lines (ORIGEM "A" or empty) rebuilt from its
// items; the block's commit, outside a caller's transaction, also commits
// the delete.
void TF_Nota_Entrada_Detalhe_Novo::RegeraTributacao(const rtl::Variant& chave) {
    Consulta d;
    // Lines marked 'M' by the insert handlers fall outside this filter and survive. The delete
    // must come before the package call; after it, it would take the lines just generated.
    d.Linha("DELETE /*PRG #1756*/ FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA")
        .Linha("   and nvl(origem,'A') = 'A' ");
    d.ParamByName("NOTA").SetValue(chave);
    d.ExecSQL();
    Bloco("korva_mat.pkg_tributacao_entrada.gera_tributacao_item(:sequencial_nota);", chave);
}

void TF_Nota_Entrada_Detalhe_Novo::b_gera_tributacaoClick(rtl::TObject* Sender) {
    // The new lines are in the database before the refresh, so the grids read the regenerated
    // state. ReprocessaItens also calls this handler directly, whatever the state of the button.
    RegeraTributacao(ChaveEmCurso());
    AtualizaTributacao(Sender);
}

void TF_Nota_Entrada_Detalhe_Novo::AtualizaTributacao(rtl::TObject*) {
    // Without a nature in the field neither grid is read again, even right after the lines were
    // regenerated.
    if (rtl::Trim(Edit1->Text()).empty()) return;
    db::TQuery& n = Nota();
    const rtl::Variant chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    Reabre(Q_Grid_Tributacao, {{"SEQUENCIAL_NOTA_ENTRADA", chave}, {"FRETE", n.FieldByName("EH_FRETE").Value()}});
    // The country passed here has a second use: Q_Outra_TributacaoBeforePost reads it back from
    // this query's parameter to decide which tax types may be typed. Reopening with another
    // country, or without one, changes that check as well.
    Reabre(Q_Outra_Tributacao,
           {{"SEQUENCIAL_NOTA_ENTRADA", chave}, {"CODIGO_PAIS", PaisDaNota()}, {"FRETE", n.FieldByName("EH_FRETE").Value()}});
    FormataCampo(Q_Grid_Tributacao, "BASE_CALCULO", "#,###,###,##0.00");
    FormataCampo(Q_Grid_Tributacao, "IMPOSTO_CREDITADO", "#,###,###,##0.00");
    FormataCampo(Q_Grid_Tributacao, "ALIQUOTA", "#,###,###,##0.0000");
    const std::string texto = rtl::Trim(Edit1->Text());
    b_gera_tributacao->SetEnabled(!texto.empty() && texto != "0");
    // The field takes over the nature of the grid's current line and goes through the same exit as
    // a typed code. A refusal there can raise Abort, which then also ends this method and the
    // handler that called it.
    if (Tem(Q_Grid_Tributacao)) {
        Edit1->SetText(Q_Grid_Tributacao->FieldByName("CODIGO_NATUREZA_OPERACAO").AsString());
        Edit1Exit(Edit1);
    }
    if (!rtl::Trim(Edit1->Text()).empty()) Edit1Exit(Edit1);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Grid_TributacaoAfterOpen(db::TDataSet&) {
    // Set on opening, so both rates keep four decimals whichever method reopens the query.
    FormataCampo(Q_Grid_Tributacao, "ALIQUOTA_ICMS_CORRESP", "#,###,###,##0.0000");
    FormataCampo(Q_Grid_Tributacao, "ALIQUOTA", "#,###,###,##0.0000");
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Grid_TributacaoAfterInsert(db::TDataSet& t) {
    // The key is drawn when the insert starts, not when it is posted, so an abandoned insert
    // leaves a gap in the sequence. The other-tax lines take theirs from the same sequence because
    // both grids write to one table.
    t.FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA")
        .SetValue(U_KORVA::RetornaSequencia("KORVA_MAT.SQ_TRIBUTACAO_ENTRADA"));
    t.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // The insert statement of this grid passes amounts through as they are, unlike the other-tax
    // one, which turns null into 0; the zeros therefore have to be set here.
    for (const char* c : {"IMPOSTO_CREDITADO", "ALIQUOTA", "BASE_CALCULO", "REDUCAO_BASE_ICMS", "IMPOSTO_CALCULADO"})
        t.FieldByName(c).SetValue(0);
    // This mark is what keeps the line through RegeraTributacao and lets
    // ds_grid_tributacaoDataChange offer its removal.
    t.FieldByName("ORIGEM").SetValue(std::string("M"));
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Grid_TributacaoBeforePost(db::TDataSet& t) {
    // Each post stamps the nature now in Edit1, on changed lines as well as new ones. Changing a
    // line while the field shows another code therefore moves the line to that code.
    t.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(NaturezaDigitada());
    // The description and the TRIBUTACAO text are not in UpdateSQL1's statements. They are filled
    // so that the grid shows them until the view is read again.
    t.FieldByName("DESCRICAO_NATUREZA_OPERACAO").SetValue(Label32->Caption());
    const int tipo = int(Num(t, "CODIGO_TIPO_TRIBUTACAO"));
    // The array starts at 0 and the codes at 1, so type 3 reads textos[2], "Outras". Type 5, which
    // the grid's query also admits, has no text here and leaves the field unchanged.
    if (tipo >= 1 && tipo <= 4) {
        const char* textos[] = {"Tributado", "Isentas", "Outras", "Diferença"};
        t.FieldByName("TRIBUTACAO").SetValue(std::string(textos[tipo - 1]));
    }
    // The standard note is offered only on a new line left without one. Emptying the notes of an
    // existing line is respected and does not bring the text back.
    if (t.FieldByName("OBSERVACOES").AsString().empty() && t.State() == db::dsInsert)
        t.FieldByName("OBSERVACOES")
            .SetValue(Observacao_Imposto(NaturezaDigitada(), Num(t, "CODIGO_TIPO_IMPOSTO"), tipo,
                                         Num(Nota(), "CODIGO_EMPRESA"))
                          .AsString());
}

void TF_Nota_Entrada_Detalhe_Novo::b_adiciona_tributacaoClick(rtl::TObject*) {
    // The popup menu leads to this handler too, so the button's state is checked again here.
    if (!b_adiciona_tributacao->Enabled()) return;
    if (rtl::Trim(Edit1->Text()).empty()) {
        vcl::MessageDlg("Informe a Natureza de Operação!", vcl::mtError, {vcl::mbOK});
        FocaPrimeiro({Edit1});
        return;
    }
    // The menu's "Adiciona" does not leave the field: a code its exit
    // refused is refused here as well, never stored in a line.
    std::string nome;
    const std::string recusa = RecusaNatureza(rtl::Trim(Edit1->Text()), nome);
    if (!recusa.empty()) {
        vcl::MessageDlg(recusa, vcl::mtError, {vcl::mbOK});
        marcaDivergencia();
        FocaPrimeiro({Edit1});
        rtl::Abort();
    }
    // Comes before the dialog opens, because the line about to be added carries the note's key.
    GravaMantendoEdicao();
    // The dialog object is reused, so whatever an earlier use disabled or hid has to be switched
    // back on before a new line.
    F_Nota_Entrada_Detalhe_Tributacao_Novo->rtipoimposto->SetEnabled(true);
    F_Nota_Entrada_Detalhe_Tributacao_Novo->PnlTributacao->SetVisible(true);
    F_Nota_Entrada_Detalhe_Tributacao_Novo->NovoRegistro(Q_Grid_Tributacao);
    // No tab change takes place, so the handler that runs on one is called by hand.
    PageControl1Change(PageControl1);
}

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_tributacaoClick(rtl::TObject*) {
    if (!b_exclui_tributacao->Enabled()) return;
    // The message comes from this handler instead of a disabled button: with the items tab hidden,
    // ds_grid_tributacaoDataChange leaves the removal enabled on an empty grid.
    if (!Tem(Q_Grid_Tributacao)) {
        vcl::Application->MessageBox("Não existe Tributação gerada para ser removida!", ".:: Advertência ::.",
                                     vcl::MB_OK | vcl::MB_ICONWARNING);
        rtl::Abort();
    }
    F_Nota_Entrada_Detalhe_Tributacao_Novo->ExcluiRegistro(Q_Grid_Tributacao);
    Reabre(Q_Grid_Tributacao, {{"SEQUENCIAL_NOTA_ENTRADA", Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
    PageControl1Change(PageControl1);
}

// Generated lines go as a whole with "Processar", never one by one.
void TF_Nota_Entrada_Detalhe_Novo::ds_grid_tributacaoDataChange() {
    // The data source is connected before the menu is built, so the first events may come while
    // MenuItem3 is still null.
    if (!b_exclui_tributacao || !MenuItem3) return;
    // With the items tab visible the lines come from the items, so one of origin "A" cannot be
    // removed by itself; an empty grid leaves the buttons as they were. With that tab hidden the
    // origin does not matter and removal is open for whatever line is current.
    if (TabSheetItens->TabVisible()) {
        if (Tem(Q_Grid_Tributacao)) {
            const bool a = Q_Grid_Tributacao->FieldByName("ORIGEM").AsString() == "A";
            b_exclui_tributacao->SetEnabled(!a);
            MenuItem3->SetEnabled(!a);
        }
    } else if (Tem(Q_Grid_Tributacao)) {
        b_exclui_tributacao->SetEnabled(true);
        MenuItem3->SetEnabled(true);
    } else {
        MenuItem1->SetEnabled(true);
        MenuItem3->SetEnabled(true);
        b_adiciona_tributacao->SetEnabled(true);
        b_exclui_tributacao->SetEnabled(true);
    }
}

rtl::Variant TF_Nota_Entrada_Detalhe_Novo::Observacao_Imposto(double CFOP, double Tipo_Imposto, double Tipo_Tributacao,
                                                              double Codigo_empresa) {
    // A row without a company serves all companies: NVL puts the searched company in its place, so
    // the comparison holds. When nothing matches, the result is an empty string rather than null,
    // and the caller can use it as text directly.
    Consulta c;
    c.Linha("SELECT OBSERVACAO FROM KORVA_MAT.OBSERVACAO_IMPOSTO WHERE SEQUENCIAL_NATUREZA_OPERACAO = :CFOP")
        .Linha("   AND CODIGO_TIPO_IMPOSTO = :TIPO_IMPOSTO AND CODIGO_TIPO_TRIBUTACAO = :TIPO_TRIBUTACAO")
        .Linha("   AND NVL(CODIGO_EMPRESA,:CODIGO_EMPRESA) = :CODIGO_EMPRESA");
    c.ParamByName("CFOP").SetValue(CFOP);
    c.ParamByName("TIPO_IMPOSTO").SetValue(Tipo_Imposto);
    c.ParamByName("TIPO_TRIBUTACAO").SetValue(Tipo_Tributacao);
    c.ParamByName("CODIGO_EMPRESA").SetValue(Codigo_empresa);
    c.Open();
    return c.IsEmpty() ? rtl::Variant(std::string()) : c.Fields(0).Value();
}

// ---- other taxes ------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_add_tributacaoClick(rtl::TObject*) {
    if (!b_add_tributacao->Enabled()) return;
    // As with the ICMS/IPI lines, this precedes the dialog because the new line refers to the note
    // by its key.
    GravaMantendoEdicao();
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->NovoRegistro(Q_Outra_Tributacao);
}

void TF_Nota_Entrada_Detalhe_Novo::b_modifica_tributacaoClick(rtl::TObject*) {
    if (!b_modifica_tributacao->Enabled() || !Tem(Q_Outra_Tributacao)) return;
    // This flag is shared beyond this form; it is cleared before the dialog opens and not set back
    // here.
    U_Nota_Entrada_Flags::vNotaGeradaImportacao = false;
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->AlteraRegistro(Q_Outra_Tributacao);
}

void TF_Nota_Entrada_Detalhe_Novo::b_del_tributacaoClick(rtl::TObject*) {
    // The grid is checked as well as the button, since an empty list has no current line to
    // remove.
    if (!b_del_tributacao->Enabled() || !Tem(Q_Outra_Tributacao)) return;
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->ExcluiRegistro(Q_Outra_Tributacao);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoAfterOpen(db::TDataSet&) {
    for (const char* c : {"BASE_CALCULO", "IMPOSTO_CREDITADO"}) FormataCampo(Q_Outra_Tributacao, c, "##,###,##0.00");
    FormataCampo(Q_Outra_Tributacao, "ALIQUOTA", "##,###,##0.0000");
    // The edit mask is removed so that an amount can be typed freely; the display formats above
    // still apply when the field is not being edited. FindField returns null for an absent column
    // instead of raising.
    for (const char* c : {"BASE_CALCULO", "ALIQUOTA", "IMPOSTO_CREDITADO"})
        if (db::TField* f = Q_Outra_Tributacao->FindField(c)) f->EditMask.clear();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoAfterInsert(db::TDataSet& t) {
    t.FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA")
        .SetValue(U_KORVA::RetornaSequencia("KORVA_MAT.SQ_TRIBUTACAO_ENTRADA"));
    t.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // The nature is optional for these lines: without a code in Edit1 the field stays null instead
    // of becoming 0. It is taken only at insertion, as the update statement does not carry it.
    if (!rtl::Trim(Edit1->Text()).empty()) t.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(NaturezaDigitada());
    // Starts as shown on the note; Q_Outra_TributacaoBeforePost lowers it to 0 when the tax turns
    // out to be withheld at source.
    t.FieldByName("DESTACADO").SetValue(1);
    t.FieldByName("LIBERADO_IMPOSTO_CREDITADO").SetValue(0);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoAfterScroll(db::TDataSet& t) {
    // Whatever is not marked "A" counts as manual, an empty origin included. In situations "C" and
    // "F" a manual line can still be opened with "Modifica" but not removed.
    const bool manual = t.FieldByName("ORIGEM").AsString() != "A";
    b_modifica_tributacao->SetEnabled(manual);
    b_del_tributacao->SetEnabled(manual && Situacao() != "C" && Situacao() != "F");
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoBeforePost(db::TDataSet& t) {
    // The checks run in order and each failure goes through Recusa, which must not return: after
    // an empty result, for instance, the code below goes straight on to read the fields of `c`.
    TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo* dlg = F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
    db::TQuery& n = Nota();
    // 1: a tax type of entry in the company's country
    const rtl::Variant pais = Q_Outra_Tributacao->ParamByName("CODIGO_PAIS").Value();
    std::string excluidos;
    // Repeats the split made by kOutras, so a line typed here cannot belong to the ICMS/IPI grid:
    // types 1 to 4 are always barred in country 55, and 11 is barred unless the note is freight.
    // Type 8 is barred from typing too, although the list would show such a line.
    if (NumV(pais) == 55)
        excluidos = Num(n, "EH_FRETE") != 0 ? " AND TI.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 8)"
                                            : " AND TI.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 8, 11)";
    Consulta c;
    // One row comes back only if the tax type is linked to the country, is meant for entries and
    // is open to the note's category. A null PERMITIR_TODAS_CATEGORIAS counts as 1, open to all;
    // otherwise the category needs its own row in the link table.
    c.Linha("SELECT TI.RETENCAO_FONTE, NVL(TI.BASE_CALCULO_CUMULATIVA, 0) BASE_CALCULO_CUMULATIVA")
        .Linha("  FROM KORVA_FIS.PAIS P, KORVA_FIS.PAIS_TIPO_IMPOSTO PT, KORVA_FIS.TIPO_IMPOSTO TI")
        .Linha(" WHERE PT.ID_PAIS = P.ID_PAIS AND TI.CODIGO_TIPO_IMPOSTO = PT.CODIGO_TIPO_IMPOSTO AND TI.ENTRADA = 1")
        .Linha("   AND P.CODIGO_PAIS = :CODIGO_PAIS AND TI.CODIGO_TIPO_IMPOSTO = :TIPO" + excluidos)
        .Linha("   AND (NVL(TI.PERMITIR_TODAS_CATEGORIAS, 1) = 1 OR EXISTS (SELECT 1")
        .Linha("        FROM KORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C WHERE C.CODIGO_TIPO_IMPOSTO = TI.CODIGO_TIPO_IMPOSTO")
        .Linha("         AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA))");
    c.ParamByName("CODIGO_PAIS").SetValue(NumV(pais));
    c.ParamByName("TIPO").SetValue(Num(t, "CODIGO_TIPO_IMPOSTO"));
    c.ParamByName("CATEGORIA").SetValue(n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    c.Open();
    if (c.IsEmpty()) Recusa("Tipo imposto inválido !", vcl::mtError, dlg->DBEdit4);
    // 2: a tax withheld at source is not shown on the note
    if (NumV(c.FieldByName("RETENCAO_FONTE").Value()) == 1) t.FieldByName("DESTACADO").SetValue(0);
    // 3, 4
    const bool semRetencao = NumV(t.FieldByName("CODIGO_RETENCAO").Value()) == 0;
    // The visible panel is what makes the code compulsory, so the rule depends on the dialog's
    // state and not on the data alone.
    if (dlg->PanelCodigoRetencao->Visible() && semRetencao)
        Recusa("Atenção! É obrigatório informar o Código de Retenção. Por favor verifique.", vcl::mtWarning, nullptr);
    if (semRetencao) {
        // Clears the id left from an earlier code; otherwise a line whose code was erased would go
        // on pointing at the old retention.
        t.FieldByName("ID_TIPO_RETENCAO_IRRF").Clear();
    } else {
        // The typed code is turned into the id stored on the line, looked up together with the tax
        // type. An empty answer means that the pair is not allowed.
        const rtl::Variant id = TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::RetencaoPermitida(
            t.FieldByName("CODIGO_RETENCAO").Value(), t.FieldByName("CODIGO_TIPO_IMPOSTO").Value());
        if (id.IsNullOrEmpty())
            Recusa("Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo "
                   "Imposto!",
                   vcl::mtWarning, nullptr);
        t.FieldByName("ID_TIPO_RETENCAO_IRRF").SetValue(id);
    }
    // 5: the base of a non-cumulative tax stays within the note's total
    if (NumV(c.FieldByName("BASE_CALCULO_CUMULATIVA").Value()) == 0) {
        // Both sides are rounded alike before the comparison, so fractions below a cent do not
        // refuse a line. A base of 100.004 against a total of 100.00 compares equal and passes,
        // while 100.01 is refused.
        const double base = DuasCasasPar(Num(t, "BASE_CALCULO"));
        const double total = DuasCasasPar(Num(n, "VALOR_TOTAL"));
        if (base > total)
            Recusa("ATENÇÃO: a base de cálculo informada (" + rtl::FormatFloat("#.00########", base) +
                       ") está maior que o total da nota (" + rtl::FormatFloat("#.00########", total) + ")",
                   vcl::mtWarning, dlg->DBEdit1);
    }
}

// The entry date can be changed only while the cost period is not closed.
void TF_Nota_Entrada_Detalhe_Novo::LiberaDataEntradaPorCusto() { DBDateEdit1->SetEnabled(!PeriodoCustoFechado()); }

void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoAfterPost(db::TDataSet&) {
    // Run again after each post of an other-tax line, so the date field reflects the period's
    // state at that moment.
    LiberaDataEntradaPorCusto();
    // Unlike RegeraTributacao, this calls the generation without deleting the existing generated
    // lines first.
    Bloco("korva_mat.pkg_tributacao_entrada.gera_tributacao_item(:sequencial_nota);",
          Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
}

// ---- the note's total -------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::Valor_Total(rtl::TObject*) {
    // For such an import note the total is left exactly as it stands.
    if (v_nf_importacao_cat108) return;
    db::TQuery& n = Nota();
    try {
        // Writing a field needs the record in edit state, so calling this puts the note into
        // editing. Callers that must not do so, such as TotalExit, test NotaEditando first.
        if (!NotaEditando()) n.Edit();
        double total = 0;
        for (const char* c : {"FRETE", "TOTAL_PRODUTOS", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_FCP_ST",
                              "VICMSMONORETEN", "SUBSTITUICAO_ICMS", "VALOR_SERVICO"})
            total += Num(n, c);
        // Discounts are the only part subtracted. Products 1000, freight 50, expenses 20, IPI 100
        // and discount 70 give 1170 - 70 = 1100.
        n.FieldByName("VALOR_TOTAL").SetValue(total - Num(n, "DESCONTOS"));
    } catch (const rtl::Exception&) {
        // If the sum cannot be worked out or written, the total becomes 0. Should even that fail,
        // for example because Edit was what raised, the error is dropped and the field's event
        // ends normally.
        try {
            n.FieldByName("VALOR_TOTAL").SetValue(0);
        } catch (const rtl::Exception&) {
        }
    }
}

void TF_Nota_Entrada_Detalhe_Novo::TotalExit(rtl::TObject* Sender) {
    // Merely passing through a field of a note that is not being edited must not open it for
    // editing, which Valor_Total would do.
    if (NotaEditando()) Valor_Total(Sender);
}

double TF_Nota_Entrada_Detalhe_Novo::ValorNotaTransferenciaICMS(double SequencialNotaEntrada) {
    // A key of zero or less stands for no note and answers 0 without a query.
    if (SequencialNotaEntrada <= 0) return 0;
    Consulta c;
    // Adds only the positive ICMS amounts of lines whose type is not 2, the one shown as
    // "Isentas". A null type fails the <> test in SQL and is left out too; with no line at all NVL
    // gives 0.
    c.Linha("SELECT NVL(SUM(IMPOSTO_CREDITADO), 0) FROM KORVA_MAT.TRIBUTACAO_ENTRADA")
        .Linha(" WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND CODIGO_TIPO_IMPOSTO = 1")
        .Linha("   AND CODIGO_TIPO_TRIBUTACAO <> 2 AND IMPOSTO_CREDITADO > 0");
    c.ParamByName("NOTA").SetValue(SequencialNotaEntrada);
    c.Open();
    return NumV(c.Fields(0).Value());
}

void TF_Nota_Entrada_Detalhe_Novo::AtualizaValorNota() {
    db::TQuery& n = Nota();
    Consulta c;
    // A SUM without GROUP BY returns one row even for a note without items, and NVL makes its
    // amounts 0. Removing the last item therefore resets these fields on the note.
    c.Linha("SELECT NVL(SUM(VALOR_ICMS_ST), 0) SUBSTITUICAO_ICMS, NVL(SUM(VALOR_FRETE), 0) FRETE,")
        .Linha("       NVL(SUM(VALOR_IMPOSTO_IMPORTACAO), 0) VALOR_IMPOSTO_IMPORTACAO,")
        .Linha("       NVL(SUM(QBCMONORETEN), 0) QBCMONORETEN, NVL(SUM(VICMSMONORETEN), 0) VICMSMONORETEN,")
        .Linha("       NVL(SUM(VALOR_FCP_ST), 0) VALOR_FCP_ST, NVL(SUM(VALOR_FCP_ST_RET), 0) VALOR_FCP_ST_RET")
        .Linha("  FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA");
    c.ParamByName("NOTA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    c.Open();
    if (!NotaEditando()) n.Edit();
    // Each alias of the query is also the name of the note's field, so a new amount has to be
    // added under one name to both. VALOR_TOTAL is not among them; it is worked out by
    // Valor_Total.
    for (const char* campo : {"SUBSTITUICAO_ICMS", "FRETE", "VALOR_IMPOSTO_IMPORTACAO", "QBCMONORETEN",
                              "VICMSMONORETEN", "VALOR_FCP_ST", "VALOR_FCP_ST_RET"})
        n.FieldByName(campo).SetValue(c.FieldByName(campo).Value());
    GravaMantendoEdicao();
}

// ---- the totals panel -----------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::DBEdit7Enter(rtl::TObject*) {
    db::TQuery& n = Nota();
    // Kept before the field may be zeroed below, so that RecalculaImpostoItens can compare with
    // the value and restore it.
    old_total_produtos = Num(n, "TOTAL_PRODUTOS");
    // The bulletin rule needs the note's bulletin list, which only then
    // has its statement.
    if (FsolicitarBoletimOcorrencia == 1 && !Q_BO->SQL().Text().empty()) {
        // A linked bulletin blocks the change: Abort ends the event before the value is touched.
        if (Tem(Q_BO)) {
            vcl::MessageDlg("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia vinculado na "
                            "Nota de Entrada ",
                            vcl::mtWarning, {vcl::mbOK});
            rtl::Abort();
        }
        // With the rule active and no bulletin linked, the value is zeroed on entry and has to be
        // typed anew; the earlier one survives only in old_total_produtos.
        if (!NotaEditando()) n.Edit();
        n.FieldByName("TOTAL_PRODUTOS").SetValue(0);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit7Exit(rtl::TObject* Sender) {
    if (!NotaEditando()) return;
    db::TQuery& n = Nota();
    // A products value of 0 leaves the note's total as it was. The new value is still recorded,
    // because RecalculaImpostoItens works on the remembered members and not on the field.
    if (Num(n, "TOTAL_PRODUTOS") > 0) Valor_Total(Sender);
    new_total_produtos = Num(n, "TOTAL_PRODUTOS");
    RecalculaImpostoItens();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit9Enter(rtl::TObject*) {
    // The value on entry, against which the exit's new value is compared and to which a declined
    // change goes back.
    old_despesas_acessorias = Num(Nota(), "DESPESAS_ACESSORIAS");
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit9Exit(rtl::TObject* Sender) {
    if (!NotaEditando()) return;
    db::TQuery& n = Nota();
    // Must be recorded before RecalculaImpostoItens, which finds out whether the expenses changed
    // from the old and new members alone.
    new_despesas_acessorias = Num(n, "DESPESAS_ACESSORIAS");
    if (Num(n, "TOTAL_PRODUTOS") > 0) Valor_Total(Sender);
    RecalculaImpostoItens();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit8Exit(rtl::TObject* Sender) {
    if (!NotaEditando()) return;
    db::TQuery& n = Nota();
    // Same path as the other two exits: record the new value, refresh the total, then let the
    // items follow.
    new_descontos = Num(n, "DESCONTOS");
    if (Num(n, "TOTAL_PRODUTOS") > 0) Valor_Total(Sender);
    RecalculaImpostoItens();
}

// ---- the items recomputed ---------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::RecalculaImpostoItens() {
    // Runs on leaving the products, expenses or discount field. It refuses expenses that have no
    // products or service value to be spread over, returns when none of the three amounts changed,
    // and only then looks at the items.
    db::TQuery& n = Nota();
    // 1
    if (new_despesas_acessorias > 0 && new_total_produtos == 0 && Num(n, "VALOR_SERVICO") == 0)
        Recusa("Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!", vcl::mtError,
               DBEdit7);
    // 2
    if (new_despesas_acessorias == old_despesas_acessorias && new_total_produtos == old_total_produtos &&
        new_descontos == old_descontos)
        return;
    // With no expenses and no discount, before or after, there is nothing to spread: products
    // going from 1000 to 1200 stop here. A discount going from 50 to 0 passes, since the shares
    // already stored on the items must be taken off.
    if (new_despesas_acessorias <= 0 && old_despesas_acessorias <= 0 && new_descontos <= 0 && old_descontos <= 0)
        return;
    // 3
    Consulta m;
    // The maximum tells whether some item was changed by hand. COUNT of a column skips nulls, so
    // the second value is 0 not only for a note without items but also when the flag is null on
    // all of them.
    m.Linha("SELECT MAX(NVL(TRIBUTACAO_ALTERADA_MANUAL,0)), COUNT(TRIBUTACAO_ALTERADA_MANUAL)")
        .Linha("  FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA");
    m.ParamByName("NOTA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    m.Open();
    if (NumV(m.Fields(1).Value()) == 0) return;
    // 4
    if (NumV(m.Fields(0).Value()) != 1) {
        // No manual change to lose, so the items are recomputed without asking.
        ReprocessaItens();
        return;
    }
    if (vcl::MessageDlg("Existem tributações que foram alteradas manualmente, devido a essa alteração as tributações "
                        "serão reprocessadas e as alterações manuais serão perdidas, deseja continuar?",
                        vcl::mtWarning, {vcl::mbYes, vcl::mbNo}) == vcl::mrYes) {
        ReprocessaItens();
        return;
    }
    // The user declined: the note goes back to the amounts held on entry, and the new members
    // follow the old ones so that the next exit sees no difference and does not ask again.
    if (!NotaEditando()) n.Edit();
    n.FieldByName("TOTAL_PRODUTOS").SetValue(old_total_produtos);
    n.FieldByName("DESCONTOS").SetValue(old_descontos);
    n.FieldByName("DESPESAS_ACESSORIAS").SetValue(old_despesas_acessorias);
    new_total_produtos = old_total_produtos;
    new_descontos = old_descontos;
    new_despesas_acessorias = old_despesas_acessorias;
}

// Each item's shares and ICMS recomputed and committed on their own, so a
// failure midway leaves the items before it recomputed.
void TF_Nota_Entrada_Detalhe_Novo::ReprocessaItens() {
    db::TQuery& n = Nota();
    const rtl::Variant chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // Read afresh, because the loop works from the stored values of each item.
    Reabre(Q_Item_Entrada, chave);
    db::TQuery& i = *Q_Item_Entrada;
    // The category's transfer and special-regime flags, which the item
    // screen's ICMS reads too.
    Consulta categoria;
    categoria.Linha("SELECT NOTA_TRANSFERENCIA_ICMS, NVL(POSSUI_REGIME_ESPECIAL,0) POSSUI_REGIME_ESPECIAL")
        .Linha("  FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA");
    categoria.ParamByName("CATEGORIA").SetValue(n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    categoria.Open();
    for (i.First(); !i.Eof(); i.Next()) {
        // 1
        double despesas = Num(i, "DESPESAS_ACESSORIAS");
        // These start as the item's stored values, are passed to CalculaBaseICMS and come back as
        // the figures that the update below writes.
        double aliquota = Num(i, "ICMS"), reducao = Num(i, "REDUCAO_ICMS"), base = Num(i, "BASE_CALCULO_ICMS");
        double icms = Num(i, "VALOR_ICMS_NFE");
        const double ipi = U_KORVA::IPINaBaseICMS(Num(i, "DESTACA_IPI_BASE_CALCULO_ICMS"), Num(i, "VALOR_IPI"));
        // 2: a note-level discount only when no item carries its own
        Consulta d;
        // The sum covers the whole note, not just the current item. If a single item has a
        // discount of 5 of its own, `desconto` is 0 for all the items and the note's discount is
        // not spread a second time.
        d.Linha("select nvl(sum(valor_desconto_item),0) desc_item from korva_mat.item_entrada")
            .Linha(" where sequencial_nota_entrada = :sequencial_nota_entrada");
        d.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
        d.Open();
        const double desconto = NumV(d.Fields(0).Value()) == 0 ? Num(n, "DESCONTOS") : 0;
        // 3: the item's "090" of a transfer, deferral, own discount and list
        // price as the item screen passes them, or the recomputation would
        // charge what the item screen does not
        const double descontoAntes = Num(i, "DESCONTO_NOTA"), despesasAntes = despesas;
        double parteDesconto = 0;
        const U_KORVA::ICMSItemEntrada doItem = U_KORVA::DadosICMSItemEntrada(i, categoria);
        // The share is taken against products plus service, the same sum that
        // AjustaDiferencaRateio later compares the items with.
        U_KORVA::CalculaBaseICMS(aliquota, reducao, base, desconto, Num(i, "VALOR_MERCADORIA"),
                                 Num(n, "TOTAL_PRODUTOS") + Num(n, "VALOR_SERVICO"), Num(n, "DESPESAS_ACESSORIAS"),
                                 Num(i, "VALOR_FRETE"), ipi, Num(i, "CODIGO_TIPO_TRIBUTACAO"), 0, parteDesconto,
                                 despesas, icms, 1, 1, NumV(chave), Num(i, "SEQUENCIAL_ITEM_ENTRADA"),
                                 Num(i, "NAO_CONSIDERA_DESCONTO"), doItem.OutraSituacao, doItem.PercentualDiferimento,
                                 doItem.DescontoItem, doItem.ModalidadeBase, doItem.ValorPauta, Num(i, "VALOR_TOTAL"));
        // 4
        const rtl::Variant item = i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value();
        // The expenses share goes to both despesas_acessorias and acrescimo_nota, which the
        // residue step also moves together. The manual flag returns to 0, so the next change does
        // not ask about alterations that have just been replaced.
        BlocoComCommit("  update korva_mat.item_entrada set despesas_acessorias = :despesas,"
                       " acrescimo_nota = :despesas, icms = :icms, reducao_icms = :reducao,"
                       " base_calculo_icms = :base, valor_icms_nfe = :valor, tributacao_alterada_manual = 0,"
                       " desconto_nota = :desconto, liberado_valor_icms_nfe = 0, liberado_valor_ipi_nfe = 0,"
                       " liberado_valor_pis_nfe = 0, liberado_valor_cofins_nfe = 0, liberado_valor_iss = 0"
                       " where sequencial_item_entrada = :item;",
                       {{"DESPESAS", despesas},
                        {"ICMS", aliquota},
                        {"REDUCAO", reducao},
                        {"BASE", base},
                        {"VALOR", icms},
                        {"DESCONTO", parteDesconto},
                        {"ITEM", item}});
        // 5
        BlocoComCommit("  KORVA_MAT.PKG_ITEM_ENTRADA.atualizar_distribuicao_financ(:SEQUENCIAL_ITEM_ENTRADA, "
                       ":OLD_DESCONTO_NOTA, :OLD_DESPESAS_ACESSORIAS, :NEW_DESCONTO_NOTA, :NEW_DESPESAS_ACESSORIAS);",
                       {{"SEQUENCIAL_ITEM_ENTRADA", item},
                        {"OLD_DESCONTO_NOTA", descontoAntes},
                        {"OLD_DESPESAS_ACESSORIAS", despesasAntes},
                        {"NEW_DESCONTO_NOTA", parteDesconto},
                        {"NEW_DESPESAS_ACESSORIAS", despesas}});
    }
    // Only after the loop, since the residue is known once each item has its share, and before the
    // reopening, so that the grid shows the corrected figures.
    AjustaDiferencaRateio(NumV(chave), Num(n, "DESPESAS_ACESSORIAS"), Num(n, "DESCONTOS"));
    Reabre(Q_Item_Entrada, chave);
    // The tax lines come from the items, so they are regenerated after the items are final.
    b_gera_tributacaoClick(b_gera_tributacao);
    // The new amounts become the reference: leaving a field again without a change then returns at
    // once from RecalculaImpostoItens.
    old_total_produtos = new_total_produtos;
    old_descontos = new_descontos;
    old_despesas_acessorias = new_despesas_acessorias;
}

void TF_Nota_Entrada_Detalhe_Novo::AjustaDiferencaRateio(double SequencialNota, double DespesasAcessorias,
                                                         double Descontos) {
    db::TQuery& n = Nota();
    // 1 to 3 move the spread's rounding residue, when there is one; 4 runs
    // whatever they found
    [&] {
        // 1: the items largest first; the shares must add up when the items
        // make up the products and service value.
        Consulta q;
        q.Linha("SELECT SEQUENCIAL_ITEM_ENTRADA, NVL(ACRESCIMO_NOTA,0), NVL(DESCONTO_NOTA,0), NVL(VALOR_TOTAL,0)")
            .Linha("  FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA")
            .Linha(" ORDER BY NVL(VALOR_TOTAL,0) DESC, SEQUENCIAL_ITEM_ENTRADA");
        q.ParamByName("NOTA").SetValue(SequencialNota);
        q.Open();
        if (q.IsEmpty()) return;
        double acrescimos = 0, descontos = 0, valores = 0;
        for (; !q.Eof(); q.Next()) {
            acrescimos += NumV(q.Fields(1).Value());
            descontos += NumV(q.Fields(2).Value());
            valores += NumV(q.Fields(3).Value());
        }
        // The loop ran to the end; going back to the first row gives the item of highest value,
        // because of the ordering. Equal values are settled by the lowest key, so a repeated run
        // picks the same item.
        q.First();
        const double produtos = Num(n, "TOTAL_PRODUTOS") + Num(n, "VALOR_SERVICO");
        // Amounts are compared as whole cents, which keeps binary fractions from showing up as a
        // difference. If the items do not add up to the note, the gap is not rounding and is left
        // alone.
        if (Centavos(valores) != Centavos(produtos) || (Descontos <= 0 && DespesasAcessorias <= 0)) return;
        // A discount of 10.00 over three equal items gives 3.33 each, 9.99 in all: 1000 - 999
        // leaves 1 cent for the first item. The result is negative when the shares exceed the
        // note's amount, and the update then lowers them.
        const long long difDesconto = Centavos(Descontos) - Centavos(descontos);
        const long long difDespesas = Centavos(DespesasAcessorias) - Centavos(acrescimos);
        if (difDesconto == 0 && difDespesas == 0) return;
        // 2: the residue on the largest item
        const rtl::Variant item = q.Fields(0).Value();
        BlocoComCommit("  update korva_mat.item_entrada set desconto_nota = nvl(desconto_nota,0) + :dif_desconto,"
                       " acrescimo_nota = nvl(acrescimo_nota,0) + :dif_despesas,"
                       " despesas_acessorias = nvl(despesas_acessorias,0) + :dif_despesas"
                       " where sequencial_item_entrada = :item;",
                       {{"DIF_DESCONTO", double(difDesconto) / 100},
                        {"DIF_DESPESAS", double(difDespesas) / 100},
                        {"ITEM", item}});
        // 3: and on that item's highest cost object when the distribution no
        // longer matches the item: the item's amount is the one its
        // distribution is checked against, freight included.
        const std::string valorItem =
            "NVL(I.VALOR_TOTAL,0) + NVL(I.VALOR_FRETE,0) + NVL(I.DESPESAS_ACESSORIAS,0) - NVL(I.DESCONTO_NOTA,0)";
        Consulta o;
        // The whole difference goes to one cost object, the one with the highest id. An item
        // without cost objects yields no row because of the GROUP BY, and nothing is corrected.
        o.Linha("SELECT (" + valorItem + " + NVL(I.VALOR_ICMS_ST_RETIDO,0)) - SUM(NVL(O.VALOR,0)) DIFERENCA,")
            .Linha("       MAX(O.ID_OBJETO_CUSTO_ITEM_ENTRADA) ID_OBJETO,")
            .Linha("       (" + valorItem + ") VALOR_ITEM,")
            .Linha("       SUM(NVL(O.VALOR,0)) DISTRIBUIDO")
            .Linha("  FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O")
            .Linha(" WHERE I.SEQUENCIAL_ITEM_ENTRADA = :ITEM AND O.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA")
            .Linha("   AND O.CODIGO_MATERIAL = TO_NUMBER(I.CODIGO_MATERIAL) AND O.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO")
            .Linha(" GROUP BY I.VALOR_TOTAL, I.VALOR_FRETE, I.DESPESAS_ACESSORIAS, I.DESCONTO_NOTA, I.VALOR_ICMS_ST_RETIDO");
        o.ParamByName("ITEM").SetValue(item);
        o.Open();
        if (!o.IsEmpty() && Centavos(NumV(o.FieldByName("VALOR_ITEM").Value())) !=
                                Centavos(NumV(o.FieldByName("DISTRIBUIDO").Value()))) {
            const double diferenca = NumV(o.FieldByName("DIFERENCA").Value());
            if (Centavos(diferenca) != 0)
                BlocoComCommit("  update korva_mat.objeto_custo_item_entrada set valor = nvl(valor,0) + :diferenca"
                               " where id_objeto_custo_item_entrada = :id;",
                               {{"DIFERENCA", double(Centavos(diferenca)) / 100}, {"ID", o.FieldByName("ID_OBJETO").Value()}});
        }
    }();
    // 4: the unit costs carry the note's discount. The database gives the
    // value of the material's items together; an item takes its own part of
    // it, by its value, so that two items of one material keep each its own
    // cost instead of the material's whole value over one item's quantity.
    if (Num(n, "DESCONTOS") > 0) {
        // VALOR_MATERIAL totals the items of the same material within the note. The codes are
        // compared as numbers, so "007" and "7" count as one material.
        Consulta itens;
        itens.Linha("SELECT I.SEQUENCIAL_ITEM_ENTRADA, I.CODIGO_MATERIAL, I.QUANTIDADE_UND, NVL(I.VALOR_TOTAL,0),")
            .Linha("       (SELECT NVL(SUM(M.VALOR_TOTAL),0) FROM KORVA_MAT.ITEM_ENTRADA M")
            .Linha("         WHERE M.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA")
            .Linha("           AND TO_NUMBER(M.CODIGO_MATERIAL) = TO_NUMBER(I.CODIGO_MATERIAL)) VALOR_MATERIAL")
            .Linha("  FROM KORVA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA");
        itens.ParamByName("NOTA").SetValue(SequencialNota);
        itens.Open();
        for (; !itens.Eof(); itens.Next()) {
            const double quantidade = NumV(itens.Fields(2).Value());
            const double valorMaterial = NumV(itens.Fields(4).Value());
            // a material without value has one part: the function's whole
            const double valorItem = valorMaterial == 0 ? 1.0 : NumV(itens.Fields(3).Value());
            // The value of the material and the quantity are replaced by 1 when they are 0, so the
            // statement cannot divide by zero. Each item commits separately, so a failure midway
            // leaves the earlier ones updated.
            BlocoComCommit("  update korva_mat.item_entrada set valor_unitario ="
                           " korva_mat.calcula_valor_unitario(:nota, :material, :descontos, :produtos)"
                           " * :valor_item / :valor_material / :quantidade"
                           " where sequencial_item_entrada = :item;",
                           {{"NOTA", SequencialNota},
                            {"MATERIAL", itens.Fields(1).Value()},
                            {"DESCONTOS", Num(n, "DESCONTOS")},
                            {"PRODUTOS", Num(n, "TOTAL_PRODUTOS")},
                            {"VALOR_ITEM", valorItem},
                            {"VALOR_MATERIAL", valorMaterial == 0 ? 1.0 : valorMaterial},
                            {"QUANTIDADE", quantidade == 0 ? 1.0 : quantidade},
                            {"ITEM", itens.Fields(0).Value()}});
        }
    }
}
