/*
 * Relates other documents to an inbound note through one dialog with a tab per kind: inbound note,
 * outbound note, cattle reception, producer note and CT-e. The tabs edit the same row of
 * q_DocumentosRelacionados and share several of its columns, so FormShow picks the tab from the
 * row's content and the note's document type, and a change of tab empties the row. Within a tab,
 * OnEnter remembers the old text, a lookup or typing supplies a key, and OnExit queries the
 * document and copies its data into the row. The members result, seq_anterior and seq_atual are
 * shared by these handlers, so an Enter must precede its Exit. Saving goes through the base class,
 * followed where needed by removal of the loading list's marker row.
 */
#include "inbound/detail/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"

#include <string>
#include <vector>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using namespace inbound_detalhe;
using foundation_detail::Consulta;

TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo* F_Nota_entrada_Detalhe_Documento_Referenciados_Novo = nullptr;

using TDocRef = TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;

namespace {

// The key in its groups (56 characters) shows from its first digit to its
// check digit inside the edit's frame.
constexpr int kLarguraChave = 356;

// "not yet related to this note" on the column `coluna` of the candidate;
// the note's key is bound as :NOTA.
std::string NaoRelacionada(const char* campo, const char* coluna) {
    // The returned text begins with " AND", so it must follow a condition, and whoever uses it has
    // to bind :NOTA. With ID_CTE and CT.ID_CTE, for instance, it would keep the rows whose
    // CT.ID_CTE appears in no document row of this note. The same document related to another note
    // does not exclude it.
    return std::string(" AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS DR WHERE DR.") + campo +
           " = " + coluna + " AND DR.SEQUENCIAL_NOTA_ENTRADA = :NOTA)";
}

}  // namespace

TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(
    rtl::TComponent* AOwner, TF_Nota_Entrada_Detalhe_Novo* nota)
    : TF_DetailGrid5(AOwner), nota_(nota) {
    using namespace vcl;
    SetName("F_Nota_entrada_Detalhe_Documento_Referenciados_Novo");
    SetCaption("Detalhes Documentos Relacionados");
    // Wide enough for the producer note's key beside its model and species.
    Width = 700;
    Height = 330;
    // The global is set inside the constructor, so it already points here while the rest of the
    // form is built; ClearOnFree is registered on the same pointer.
    F_Nota_entrada_Detalhe_Documento_Referenciados_Novo = this;
    ClearOnFree(F_Nota_entrada_Detalhe_Documento_Referenciados_Novo);
    nota_entrada_relacionada = rtl::Variant();
    nota_saida_relacionada = rtl::Variant();
    db::TDataSource* ds = nota->ds_DocumentosRelacionados;

    pc_Notas = Make<TPageControl>(this, this, "pc_Notas").Align(alClient);
    auto aba = [&](TTabSheet*& t, const char* nome, const char* texto) {
        t = Make<TTabSheet>(this, pc_Notas, nome).Caption(texto);
    };
    aba(ts_nota_entrada, "ts_nota_entrada", "Nota Entrada");
    aba(ts_nota_saida, "ts_nota_saida", "Nota Saída");
    aba(TabNFP, "TabNFP", "Recebimento de Gado");
    aba(TabNP, "TabNP", "Nota Fiscal Produtor");
    aba(TabCTe, "TabCTe", "CT-e");
    // The label's name is "lbl_" plus the control's name. The search for lblValorRateio below
    // depends on that pattern.
    auto rotulo = [&](TWinControl* pai, const std::string& nome, const char* texto, int x, int y) {
        return Make<TLabel>(this, pai, "lbl_" + nome).Caption(texto).Pos(x, y).Get();
    };
    auto campo = [&](TWinControl* pai, const char* nome, const char* texto, const char* coluna, int x, int y,
                     int largura, bool leitura = false) {
        rotulo(pai, nome, texto, x, y);
        TDBEdit* e = Make<TDBEdit>(this, pai, nome).Bounds(x, y + 15, largura, 21);
        e->SetDataSource(ds);
        e->SetDataField(coluna);
        // The mask follows the column and not the control, so the access key is formatted alike on
        // each tab that shows it.
        if (std::string(coluna) == "CHAVE_ACESSO") e->EditMask = U_KORVA::kMascaraChaveAcesso;
        // Read-only fields are disabled and greyed; they are filled by the exit handlers and not
        // by the clerk.
        if (leitura) {
            e->SetEnabled(false);
            e->Color = clMenu;
        }
        return e;
    };
    auto texto = [&](TWinControl* pai, const std::string& nome, const char* coluna, int x, int y, int largura) {
        TDBText* t = Make<TDBText>(this, pai, nome).Bounds(x, y, largura, 17);
        t->SetDataSource(ds);
        t->SetDataField(coluna);
        return t;
    };
    auto lupa = [&](TWinControl* pai, const char* nome, int x, int y, const char* dica = "Pesquisa (F3)") {
        return Make<TSpeedButton>(this, pai, nome).Caption("...").Hint(dica).Bounds(x, y + 15, 22, 21).Get();
    };
    // The company line reads the note itself through FonteDaNota, not the related row, so it stays
    // right when the row is emptied.
    auto empresa = [&](TWinControl* pai, const std::string& nome) {
        rotulo(pai, nome, "Empresa", 8, 4);
        TDBText* t = Make<TDBText>(this, pai, nome).Bounds(8, 20, 400, 17);
        t->SetDataSource(FonteDaNota(nota));
        t->SetDataField("RAZAO_SOCIAL_EMPRESA");
    };

    // "Nota Entrada"
    TWinControl* p = ts_nota_entrada;
    empresa(p, "txt_empresa_ne");
    // On this tab CODIGO_FORNECEDOR carries the partner's CGC, not a supplier code: the lookup
    // returns the CGC column and the exit handler searches by it. The cattle tab uses the same
    // column for a real supplier code, one reason why the row is emptied when the tab changes.
    edt_fornecedor_cliente_ne = campo(p, "edt_fornecedor_cliente_ne", "Fornecedor/Cliente", "CODIGO_FORNECEDOR", 8, 40, 130);
    b_fornecedor_cliente_ne = lupa(p, "b_fornecedor_cliente_ne", 140, 40);
    texto(p, "txt_cliente_ne", "CLIENTE_FORNECEDOR", 166, 58, 400);
    edt_numero_nota_ne = campo(p, "edt_numero_nota_ne", "Nº Nota", "NUMERO_DOCUMENTO", 8, 80, 90);
    b_numero_nota_ne = lupa(p, "b_numero_nota_ne", 100, 80);
    campo(p, "edt_especie_ne", "Espécie", "ESPECIE", 130, 80, 50, true);
    campo(p, "edt_serie_ne", "Série", "SERIE", 186, 80, 40, true);
    campo(p, "edt_data_entrada_ne", "Data Entrada", "DATA_ENTRADA", 232, 80, 90, true);
    campo(p, "edt_chave_ne", "Chave de Acesso", "CHAVE_ACESSO", 8, 120, kLarguraChave, true);
    DBEditValorRateio = campo(p, "DBEditValorRateio", "Valor Rateio", "VALOR_RATEIO", 370, 120, 100);
    // Found by the name rotulo() gave it. If the edit is renamed without this string the pointer
    // stays null, which FormShow tolerates, but the label would then no longer be hidden with its
    // edit.
    lblValorRateio = dynamic_cast<TLabel*>(FindComponent("lbl_DBEditValorRateio"));

    // "Nota Saída"
    p = ts_nota_saida;
    empresa(p, "txt_empresa_ns");
    edt_romaneio_ns = campo(p, "edt_romaneio_ns", "Romaneio", "SEQUENCIAL_ROMANEIO", 8, 40, 90);
    b_romaneio_ns = lupa(p, "b_romaneio_ns", 100, 40);
    edt_numero_nota_ns = campo(p, "edt_numero_nota_ns", "Nº Nota", "NUMERO_DOCUMENTO", 8, 80, 90);
    b_numero_nota_ns = lupa(p, "b_numero_nota_ns", 100, 80);
    txt_cliente_ns = texto(p, "txt_cliente_ns", "CLIENTE_FORNECEDOR", 126, 98, 400);
    edt_especie_ns = campo(p, "edt_especie_ns", "Espécie", "ESPECIE", 8, 120, 50, true);
    edt_serie_ns = campo(p, "edt_serie_ns", "Série", "SERIE", 64, 120, 40, true);
    campo(p, "edt_chave_ns", "Chave de Acesso", "CHAVE_ACESSO", 110, 120, kLarguraChave, true);

    // "Recebimento de Gado"
    p = TabNFP;
    empresa(p, "txt_empresa_rg");
    edtforn = campo(p, "edtforn", "Fornecedor", "CODIGO_FORNECEDOR", 8, 40, 80);
    B_FORN = lupa(p, "B_FORN", 90, 40);
    texto(p, "txt_fornecedor_rg", "DESCRICAO_FORNECEDOR", 116, 58, 400);
    EDTnfp = campo(p, "EDTnfp", "Nota", "ID_NOTA_FISCAL_PRODUTOR", 8, 80, 80);
    BT_NFP = lupa(p, "BT_NFP", 90, 80);
    texto(p, "txt_nota_rg", "DESCRICAO_NOTA", 116, 98, 200);
    edtSerie = campo(p, "edtSerie", "Série", "SERIE", 8, 120, 50, true);
    Editvalor = campo(p, "Editvalor", "Valor", "VALOR_TOTAL", 64, 120, 100, true);
    edtRecebimento = campo(p, "edtRecebimento", "Recebimento", "ID_RECEBIMENTO_GADO", 170, 120, 80);
    b_recebimento = lupa(p, "b_recebimento", 252, 120);
    texto(p, "txt_frete_rg", "VALOR_FRETE", 278, 138, 100);

    // "Nota Fiscal Produtor"
    p = TabNP;
    Q_ModeloDocumento = Make<db::TQuery>(this, "Q_ModeloDocumento");
    Q_ModeloDocumento->SetDatabaseName("Data_Base");
    // The list is fixed in the SQL and needs no table. Its codes 1, 4, 5, 6 and 7 are the values
    // stored in NP_MODELO_DOCUMENTO_FISCAL and tested by DBLookupComboBox1CloseUp, so a new model
    // has to be added in both places.
    Q_ModeloDocumento->SQL().SetText(
        "SELECT /*PRG #1754*/ 1 CODIGO, '1B - Nota Fiscal Avulsa' DESCRICAO FROM DUAL UNION ALL"
        " SELECT 4, '04 - Nota Fiscal de Produtor' FROM DUAL UNION ALL SELECT 5, '55 - Nota Fiscal Eletrônica' FROM DUAL"
        " UNION ALL SELECT 6, '01 - Nota Fiscal Modelo 1' FROM DUAL UNION ALL SELECT 7, 'GTA - Guia Trânsito Animal' FROM DUAL");
    auto* dsModelo = Make<db::TDataSource>(this, "DS_ModeloDocumento").Get();
    dsModelo->SetDataSet(Q_ModeloDocumento);
    rotulo(p, "DBLookupComboBox1", "Modelo Documento Fiscal", 8, 4);
    DBLookupComboBox1 = Make<TDBLookupComboBox>(this, p, "DBLookupComboBox1").Bounds(8, 19, 220, 21);
    DBLookupComboBox1->SetDataSource(ds);
    DBLookupComboBox1->SetDataField("NP_MODELO_DOCUMENTO_FISCAL");
    DBLookupComboBox1->SetListSource(dsModelo);
    DBLookupComboBox1->KeyField = "CODIGO";
    DBLookupComboBox1->ListField = "DESCRICAO";
    rotulo(p, "cmbEspecieNP", "Espécie", 234, 4);
    cmbEspecieNP = Make<TDBComboBox>(this, p, "cmbEspecieNP").Bounds(234, 19, 70, 21);
    cmbEspecieNP->SetDataSource(ds);
    cmbEspecieNP->SetDataField("ESPECIE");
    for (const char* e : {"NF", "NFe", "NFP"}) cmbEspecieNP->Items.Add(e);
    // The species is never typed: it follows from the document model chosen beside it.
    cmbEspecieNP->SetEnabled(false);
    DBEdit10ChaveAcesso = campo(p, "DBEdit10ChaveAcesso", "Chave de Acesso", "CHAVE_ACESSO", 310, 4, kLarguraChave);
    DBEditNumeroNP = campo(p, "DBEditNumeroNP", " Número", "NUMERO_DOCUMENTO", 8, 44, 90);
    DBEditNumeroNP->MaxLength = 9;
    DBEditSerieNP = campo(p, "DBEditSerieNP", "Série / Sub-Série", "SERIE", 104, 44, 60);
    DBEditSerieNP->CharCase = ecUpperCase;
    DBEdit2 = campo(p, "DBEdit2", "Pecuarista", "CODIGO_ENTIDADE", 8, 84, 80);
    SpeedButton3 = lupa(p, "SpeedButton3", 90, 84, "Pesquisa Proprietários");
    texto(p, "txt_pecuarista_np", "CLIENTE_FORNECEDOR", 116, 102, 400);
    DBEdit3 = campo(p, "DBEdit3", "Propriedade Rural", "NP_ID_PROPRIEDADE_RURAL", 8, 124, 80);
    SpeedButton12 = lupa(p, "SpeedButton12", 90, 124, "Pesquisa Propriedades Rurais");
    texto(p, "txt_propriedade_np", "DESC_PROPRIEDADE_RURAL", 116, 142, 400);
    rotulo(p, "DBDateEmissaoNP", "Data Emissão", 8, 164);
    DBDateEmissaoNP = Make<TDBDateEdit>(this, p, "DBDateEmissaoNP").Bounds(8, 179, 100, 21);
    DBDateEmissaoNP->SetDataSource(ds);
    DBDateEmissaoNP->SetDataField("DATA_EMISSAO");

    // "CT-e"
    p = TabCTe;
    edtNumeroCTe = campo(p, "edtNumeroCTe", "CT-e", "ID_CTE", 8, 4, 90);
    spbBuscaCTe = lupa(p, "spbBuscaCTe", 100, 4);
    texto(p, "txt_cliente_ct", "CLIENTE_FORNECEDOR", 126, 22, 400);
    campo(p, "edt_especie_ct", "Espécie", "ESPECIE", 8, 44, 50, true);
    campo(p, "edt_serie_ct", "Série", "SERIE", 64, 44, 40, true);
    campo(p, "edt_chave_ct", "Chave de Acesso", "CHAVE_ACESSO", 110, 44, kLarguraChave, true);
    campo(p, "edt_data_ct", "Data Emissão", "DATA_EMISSAO", 472, 44, 90, true);

    OnShow = rtl::Bind(this, &TDocRef::FormShow);
    B_Novo->OnClick = rtl::Bind(this, &TDocRef::B_NovoClick);
    B_Grava->OnClick = rtl::Bind(this, &TDocRef::B_GravaClick);
    pc_Notas->OnChange = rtl::Bind(this, &TDocRef::pc_NotasChange);
    edt_fornecedor_cliente_ne->OnEnter = rtl::Bind(this, &TDocRef::edt_fornecedor_cliente_neEnter);
    edt_fornecedor_cliente_ne->OnExit = rtl::Bind(this, &TDocRef::edt_fornecedor_cliente_neExit);
    b_fornecedor_cliente_ne->OnClick = rtl::Bind(this, &TDocRef::b_fornecedor_cliente_neClick);
    edt_numero_nota_ne->OnEnter = rtl::Bind(this, &TDocRef::edt_numero_nota_neEnter);
    edt_numero_nota_ne->OnExit = rtl::Bind(this, &TDocRef::edt_numero_nota_neExit);
    b_numero_nota_ne->OnClick = rtl::Bind(this, &TDocRef::b_numero_nota_neClick);
    b_romaneio_ns->OnClick = rtl::Bind(this, &TDocRef::b_romaneio_nsClick);
    edt_romaneio_ns->OnEnter = rtl::Bind(this, &TDocRef::edt_romaneio_nsEnter);
    edt_romaneio_ns->OnExit = rtl::Bind(this, &TDocRef::edt_romaneio_nsExit);
    b_numero_nota_ns->OnClick = rtl::Bind(this, &TDocRef::b_numero_nota_nsClick);
    edt_numero_nota_ns->OnEnter = rtl::Bind(this, &TDocRef::edt_numero_nota_nsEnter);
    edt_numero_nota_ns->OnExit = rtl::Bind(this, &TDocRef::edt_numero_nota_nsExit);
    B_FORN->OnClick = rtl::Bind(this, &TDocRef::B_FORNClick);
    edtforn->OnExit = rtl::Bind(this, &TDocRef::edtfornExit);
    BT_NFP->OnClick = rtl::Bind(this, &TDocRef::BT_NFPClick);
    EDTnfp->OnExit = rtl::Bind(this, &TDocRef::EDTnfpExit);
    b_recebimento->OnClick = rtl::Bind(this, &TDocRef::b_recebimentoClick);
    edtRecebimento->OnExit = rtl::Bind(this, &TDocRef::edtRecebimentoExit);
    // Close-up and exit share a handler, so a model chosen with the keyboard, without dropping the
    // list, also sets species and access key.
    DBLookupComboBox1->OnCloseUp = rtl::Bind(this, &TDocRef::DBLookupComboBox1CloseUp);
    DBLookupComboBox1->OnExit = rtl::Bind(this, &TDocRef::DBLookupComboBox1CloseUp);
    SpeedButton3->OnClick = rtl::Bind(this, &TDocRef::SpeedButton3Click);
    DBEdit2->OnEnter = rtl::Bind(this, &TDocRef::DBEdit2Enter);
    DBEdit2->OnExit = rtl::Bind(this, &TDocRef::DBEdit2Exit);
    SpeedButton12->OnClick = rtl::Bind(this, &TDocRef::SpeedButton12Click);
    DBEdit3->OnExit = rtl::Bind(this, &TDocRef::DBEdit3Exit);
    spbBuscaCTe->OnClick = rtl::Bind(this, &TDocRef::spbBuscaCTeClick);
    edtNumeroCTe->OnEnter = rtl::Bind(this, &TDocRef::edtNumeroCTeEnter);
    edtNumeroCTe->OnExit = rtl::Bind(this, &TDocRef::edtNumeroCTeExit);
    // Each edit with a lookup button gets the same key handler; TeclaPesquisa finds the button
    // from its own table, so an edit added here needs a pair there too.
    for (TDBEdit* e : {edt_fornecedor_cliente_ne, edt_numero_nota_ne, edt_romaneio_ns, edt_numero_nota_ns, edtforn,
                       EDTnfp, edtRecebimento, DBEdit2, DBEdit3, edtNumeroCTe})
        e->OnKeyDown = rtl::Bind(this, &TDocRef::TeclaPesquisa);
}

db::TDataSet& TDocRef::Linha() const { return *nota_->q_DocumentosRelacionados; }

// The code compares this with "NE", "NS", "RG", "CT" and "NP"; an empty type leaves the choice of
// tab to the clerk.
std::string TDocRef::Tipo() const { return nota_->TipoDocumentos(); }

double TDocRef::FornecedorDaNota() const { return Num(nota_->Nota(), "CODIGO_FORNECEDOR"); }

// The partner's entity, from the supplier if the note has one and otherwise from the client; 0
// when it has neither. A note with both codes counts as the supplier's. Each call queries the
// database again, so callers keep the value in a local.
double TDocRef::EntidadeParceira() const {
    db::TQuery& n = nota_->Nota();
    auto entidade = [](const char* tabela, const char* chave, const rtl::Variant& codigo) {
        return NumV(U_KORVA::RetornaCampo(tabela, "ID_ENTIDADE", chave, "", codigo));
    };
    if (Num(n, "CODIGO_FORNECEDOR") > 0)
        return entidade("KORVA_MAT.FORNECEDOR", "CODIGO_FORNECEDOR", n.FieldByName("CODIGO_FORNECEDOR").Value());
    if (Num(n, "CODIGO_CLIENTE") > 0)
        return entidade("KORVA_FIN.CLIENTE", "CODIGO_CLIENTE", n.FieldByName("CODIGO_CLIENTE").Value());
    return 0;
}

// Edits also change colour, while a button passed in the same list merely changes its enabled
// state; the cast tells them apart.
void TDocRef::HabilitaEdit(vcl::TControl* c, bool habilita) {
    c->SetEnabled(habilita);
    if (auto* e = dynamic_cast<vcl::TDBEdit*>(c)) e->Color = habilita ? vcl::clWindow : vcl::clMenu;
}

void TDocRef::TeclaPesquisa(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState) {
    // F3 does what the button beside the focused edit does. A disabled button is respected, so F3
    // cannot change a row that FormShow has locked.
    if (Key != vcl::VK_F3) return;
    const std::pair<vcl::TDBEdit*, vcl::TSpeedButton*> pares[] = {
        {edt_fornecedor_cliente_ne, b_fornecedor_cliente_ne}, {edt_numero_nota_ne, b_numero_nota_ne},
        {edt_romaneio_ns, b_romaneio_ns}, {edt_numero_nota_ns, b_numero_nota_ns}, {edtforn, B_FORN},
        {EDTnfp, BT_NFP}, {edtRecebimento, b_recebimento}, {DBEdit2, SpeedButton3}, {DBEdit3, SpeedButton12},
        {edtNumeroCTe, spbBuscaCTe}};
    for (const auto& [e, b] : pares)
        if (Sender == e && b->Enabled()) b->Click();
}

// Runs the search form with bound parameters and returns column `return_field` of the chosen row,
// counted from 1, or an empty value when nothing is chosen. The statement is also kept in
// sql_busca.
rtl::Variant TDocRef::Pesquisa(const std::string& sql, int return_field, const Valores& valores) {
    sql_busca = sql;
    if (!F_PesquisaGlobal2) vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
    db::TParams& p = F_PesquisaGlobal2->Parametros;
    // The search form is one shared instance, so parameters of an earlier search are dropped
    // before this one's are created.
    p.Clear();
    for (const auto& [nome, valor] : valores) p.CreateParam(db::ftUnknown, nome).SetValue(valor);
    // A guard object clears the parameters after Open has produced its value and also when Open
    // raises, so that the next user of the shared form, which may pass none, does not inherit
    // them.
    struct Limpa {
        db::TParams& p;
        ~Limpa() { p.Clear(); }
    } limpa{p};
    return F_PesquisaGlobal2->Open(sql, return_field, 1, 1, pgWordSearch);
}

// The common path of the lookup buttons: search, put the answer into the edit's field, then run
// the edit's exit handler as if the clerk had typed the value and left. The exit handler receives
// the button as Sender. A cancelled search clears the field and does not run the exit handler.
void TDocRef::b_pesquisaClick(vcl::TDBEdit* edt_resultado, const std::string& sql, rtl::TObject* sender,
                           int return_field, const Valores& valores) {
    result = Pesquisa(sql, return_field, valores);
    db::TField* f = edt_resultado->Field();
    // Without a bound field there is nowhere to put the answer, though `result` already holds it.
    if (!f) return;
    if (result.IsNullOrEmpty()) {
        f->Clear();
        return;
    }
    f->SetValue(result);
    if (edt_resultado->OnExit) edt_resultado->OnExit(sender);
}

void TDocRef::limparCampos() {
    // The list covers columns of several tabs, because they all write to one row; a value left by
    // the previous tab would otherwise be stored with the new document. The two related-note
    // members are reset with it.
    Limpa(Linha(), {"ID_NOTA_FISCAL_PRODUTOR", "NUMERO_DOCUMENTO", "SEQUENCIAL_ROMANEIO", "CODIGO_FORNECEDOR", "SERIE",
                    "CHAVE_ACESSO", "ESPECIE", "ID_RECEBIMENTO_GADO", "DESCRICAO_FORNECEDOR", "DESCRICAO_NOTA",
                    "VALOR_FRETE", "CLIENTE_FORNECEDOR", "DATA_ENTRADA", "ID_CTE"});
    nota_entrada_relacionada = rtl::Variant();
    nota_saida_relacionada = rtl::Variant();
}

void TDocRef::pc_NotasChange(rtl::TObject*) { limparCampos(); }

// ---- show, new, save -------------------------------------------------------------------------

void TDocRef::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    db::TDataSet& d = Linha();
    const std::string tipo = Tipo();
    // 1
    for (vcl::TTabSheet* t : {ts_nota_entrada, ts_nota_saida, TabNFP, TabNP, TabCTe}) t->SetTabVisible(false);
    // mostra() makes a tab visible and current but hides no other, so when steps 2 and 4 both call
    // it the later call decides the active page.
    auto mostra = [&](vcl::TTabSheet* t) {
        t->SetTabVisible(true);
        pc_Notas->SetActivePage(t);
    };
    // The row's kind is read from its key columns. For the two note columns null and 0 both mean
    // "not related", while the producer note counts as soon as its column is not null.
    const bool produtor = !d.FieldByName("ID_NOTA_FISCAL_PRODUTOR").IsNull();
    const bool entrada = !d.FieldByName("NOTA_ENTRADA_RELACIONADA").IsNull() && Num(d, "NOTA_ENTRADA_RELACIONADA") != 0;
    const bool saida = !d.FieldByName("NOTA_SAIDA_RELACIONADA").IsNull() && Num(d, "NOTA_SAIDA_RELACIONADA") != 0;
    if (d.State() == db::dsEdit) {
        // 2
        if (produtor && !entrada && !saida) {
            mostra(TabNFP);
            B_Grava->SetEnabled(true);
            B_Novo->SetEnabled(true);
        } else if (saida && !produtor && !entrada) {
            // an outbound row is looked at, not changed: it is deleted and added again
            mostra(ts_nota_saida);
            // Both buttons are locked along with the edits, since either of them would store the
            // row.
            B_Grava->SetEnabled(false);
            B_Novo->SetEnabled(false);
            for (vcl::TControl* c : std::vector<vcl::TControl*>{edt_romaneio_ns, edt_numero_nota_ns,
                                                                                 b_romaneio_ns, b_numero_nota_ns})
                HabilitaEdit(c, false);
        } else if (entrada && !produtor && !saida) {
            // only the apportionment changes on an inbound row
            mostra(ts_nota_entrada);
            // Saving stays possible here because the apportioned value may change; the supplier
            // and number that identify the related note may not.
            B_Novo->SetEnabled(false);
            for (vcl::TControl* c : std::vector<vcl::TControl*>{
                     edt_fornecedor_cliente_ne, edt_numero_nota_ne, b_fornecedor_cliente_ne, b_numero_nota_ne})
                HabilitaEdit(c, false);
        } else if (tipo == "NP") {
            mostra(TabNP);
            B_Grava->SetEnabled(true);
            B_Novo->SetEnabled(true);
        }
    } else if (d.State() == db::dsInsert) {
        // 3
        B_Grava->SetEnabled(true);
        B_Novo->SetEnabled(true);
        // The form may have shown a locked row before, so everything steps 2 and 3 can lock is
        // opened again for a new one.
        for (vcl::TControl* c : std::vector<vcl::TControl*>{
                 edt_romaneio_ns, edt_numero_nota_ns, edt_fornecedor_cliente_ne, edt_numero_nota_ne, DBEditValorRateio,
                 b_romaneio_ns, b_numero_nota_ns, b_fornecedor_cliente_ne, b_numero_nota_ne})
            HabilitaEdit(c, true);
        // The new row starts without document data, whatever defaults the insert gave it.
        Limpa(d, {"ID_NOTA_FISCAL_PRODUTOR", "NUMERO_DOCUMENTO", "SEQUENCIAL_ROMANEIO", "CODIGO_FORNECEDOR", "SERIE",
                  "CHAVE_ACESSO", "ESPECIE"});
        if (tipo.empty())
            for (vcl::TTabSheet* t : {ts_nota_entrada, ts_nota_saida, TabNFP}) t->SetTabVisible(true);
    }
    // 4
    if (tipo == "NE") {
        // Step 4 goes by the note's document type and runs for new and existing rows alike, so a
        // known type has the last word on the active page.
        mostra(ts_nota_entrada);
        // The apportioned value makes sense only when the note is apportioned by hand, so edit and
        // label are hidden together otherwise.
        const bool manual = Num(nota_->Nota(), "RATEIO_MANUAL") == 1;
        DBEditValorRateio->SetVisible(manual);
        if (lblValorRateio) lblValorRateio->SetVisible(manual);
    } else if (tipo == "NS") {
        mostra(ts_nota_saida);
    } else if (tipo == "RG") {
        mostra(TabNFP);
    } else if (tipo == "CT") {
        mostra(TabCTe);
    } else if (tipo == "NP") {
        mostra(TabNP);
        // Closing before opening reads the list afresh on each show of the dialog.
        Q_ModeloDocumento->Close();
        Q_ModeloDocumento->Open();
        // With no producer remembered, the first code entered on a new row counts as a change and
        // loads its rural property.
        vPecuaristaOld = 0;
        if (d.State() == db::dsInsert) {
            // The server's date is used, not the workstation's, and DateOf drops the time of day.
            d.FieldByName("DATA_EMISSAO").SetValue(rtl::DateOf(U_KORVA::RetornaDataServidor()));
            // A new row starts as model 4 with species "NFP", and the access key belongs to model
            // 5 alone, so the key is locked until that model is chosen.
            HabilitaEdit(DBEdit10ChaveAcesso, false);
            d.FieldByName("ESPECIE").SetValue("NFP");
            d.FieldByName("NP_MODELO_DOCUMENTO_FISCAL").SetValue(4);
        } else {
            // The same rule for a stored row, read from its species: the key is open for "NFe"
            // only.
            HabilitaEdit(DBEdit10ChaveAcesso, d.FieldByName("ESPECIE").AsString() == "NFe");
            if (d.State() != db::dsEdit) d.Edit();
        }
    }
    // 5; the CT-e and producer-note tabs too: the base focused a field of a
    // tab hidden since, and the dialog would open with nothing focused
    FocaPrimeiro({ts_nota_entrada->TabVisible() && pc_Notas->ActivePage() == ts_nota_entrada
                      ? static_cast<vcl::TWinControl*>(edt_fornecedor_cliente_ne)
                      : nullptr,
                  ts_nota_saida->TabVisible() && pc_Notas->ActivePage() == ts_nota_saida ? edt_romaneio_ns : nullptr,
                  TabNFP->TabVisible() && pc_Notas->ActivePage() == TabNFP ? edtforn : nullptr,
                  TabCTe->TabVisible() && pc_Notas->ActivePage() == TabCTe ? edtNumeroCTe : nullptr,
                  TabNP->TabVisible() && pc_Notas->ActivePage() == TabNP ? DBLookupComboBox1 : nullptr});
}

void TDocRef::B_NovoClick(rtl::TObject* Sender) {
    // Focus goes to the first edit of the current tab before anything is stored, which also makes
    // the edit being typed in lose focus.
    FocaPrimeiro({pc_Notas->ActivePage() == ts_nota_entrada ? static_cast<vcl::TWinControl*>(edt_fornecedor_cliente_ne)
                                                           : nullptr,
                  pc_Notas->ActivePage() == ts_nota_saida ? edt_romaneio_ns : nullptr,
                  pc_Notas->ActivePage() == TabNFP ? edtforn : nullptr});
    // The flag is tested twice on purpose: it can change while the base's click runs its save. If
    // it is still down afterwards the dialog stays open on the new row; if it is up, either before
    // or after, the flow continues to the clean-up and the close.
    if (!fecharAposGravar_) {
        TF_DetailGrid5::B_NovoClick(Sender);
        if (!fecharAposGravar_) return;
    } else {
        // The pending exit runs before the save, so what its handler writes to the row is stored
        // too; an abort from it prevents the save.
        ExecutaOnExit();
        Grava();
    }
    // A loading list was related: the dialog closes after its save.
    RemoveMarcadorRomaneio();
    Close();
}

void TDocRef::B_GravaClick(rtl::TObject* Sender) {
    // The row is stored first, because the clean-up removes a row that this save may have
    // produced.
    TF_DetailGrid5::B_GravaClick(Sender);
    if (Tipo() == "NS" || fecharAposGravar_) RemoveMarcadorRomaneio();
}

// Only the loading-list save's untyped row goes: the note's typed rows
// (inbound, cattle, producer notes, CT-e, the import's inconsistencies)
// have no outbound note either.
void TDocRef::RemoveMarcadorRomaneio() {
    // The block commits by itself, and an Oracle commit covers everything pending in the session,
    // so it belongs after the save and not inside a larger transaction. NVL makes a null and a 0
    // outbound note equal; TIPO IS NULL keeps typed rows, such as a CT-e row with type "C", out of
    // the delete.
    Consulta b;
    b.Linha("BEGIN DELETE /*PRG #1754*/ FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS")
        .Linha(" WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NVL(NOTA_SAIDA_RELACIONADA, 0) = 0")
        .Linha("   AND TIPO IS NULL; COMMIT; END;");
    b.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota_->Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    b.ExecSQL();
}

// ---- inbound-note tab ----------------------------------------------------------------------

void TDocRef::edt_fornecedor_cliente_neEnter(rtl::TObject*) {
    // The text is remembered so the exit can tell a changed partner from a mere pass through the
    // field; the old search answer is dropped with it.
    cgc_anterior = edt_fornecedor_cliente_ne->Text();
    result = rtl::Variant();
}

void TDocRef::edt_fornecedor_cliente_neExit(rtl::TObject*) {
    db::TDataSet& d = Linha();
    cgc_atual = edt_fornecedor_cliente_ne->Text();
    // The note's data belongs to the previous partner, so it goes as soon as the partner changes;
    // an unchanged text keeps it.
    if (cgc_atual != cgc_anterior)
        Limpa(d, {"CLIENTE_FORNECEDOR", "NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA"});
    const std::string cgc = rtl::Trim(d.FieldByName("CODIGO_FORNECEDOR").AsString());
    if (cgc.empty()) return;
    Consulta q;
    // The CGC may belong to a client, a supplier or both. UNION folds equal names into one row,
    // and if the names differ the first row is taken.
    q.Linha("SELECT /*PRG #1754*/ RAZAO_SOCIAL FROM KORVA_FIN.CLIENTE WHERE CGC = :CGC")
        .Linha(" UNION SELECT RAZAO_SOCIAL FROM KORVA_MAT.FORNECEDOR WHERE CGC = :CGC");
    q.ParamByName("CGC").SetValue(cgc);
    q.Open();
    // An unknown CGC is not refused here; the name is simply not written.
    if (!q.IsEmpty()) d.FieldByName("CLIENTE_FORNECEDOR").SetValue(q.Fields(0).Value());
}

void TDocRef::b_fornecedor_cliente_neClick(rtl::TObject* Sender) {
    if (!b_fornecedor_cliente_ne->Enabled()) return;
    // The button does not enter the edit, so the old text is recorded by hand; the exit run by
    // b_pesquisaClick then sees a changed partner and empties the old note's data. Column 2, the
    // CGC, is what goes into the field.
    edt_fornecedor_cliente_neEnter(Sender);
    b_pesquisaClick(edt_fornecedor_cliente_ne,
                    "SELECT DISTINCT C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ\", C.CODIGO_CLIENTE \"Código\""
                    "  FROM KORVA_FIN.CLIENTE C WHERE EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA N"
                    " WHERE N.CODIGO_CLIENTE = C.CODIGO_CLIENTE)"
                    " UNION SELECT DISTINCT F.RAZAO_SOCIAL, F.CGC, F.CODIGO_FORNECEDOR FROM KORVA_MAT.FORNECEDOR F"
                    " WHERE EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA N WHERE N.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR)",
                    Sender, 2);
}

void TDocRef::edt_numero_nota_neEnter(rtl::TObject*) {
    // Clearing the last search answer is what makes the exit look up a typed number; a leftover
    // value would be taken as the note already chosen.
    result = rtl::Variant();
    seq_anterior = edt_numero_nota_ne->Text();
}

// Works in two steps: it turns the typed number into a note's sequential unless a lookup has
// already supplied one, then loads that note into the row. With number 1234 typed and sequential
// 98765 found, nota_entrada_relacionada becomes 98765 while NUMERO_DOCUMENTO shows 1234.
void TDocRef::edt_numero_nota_neExit(rtl::TObject*) {
    db::TDataSet& d = Linha();
    const rtl::Variant nota = nota_->Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    seq_atual = edt_numero_nota_ne->Text();
    // 3.1
    if (result.IsNullOrEmpty() && !rtl::Trim(seq_atual).empty()) {
        Consulta q;
        // A note's partner is either a client or a supplier, so the same select is built once for
        // each and the halves are joined. The bound names repeat in both halves and are set once.
        for (const bool cliente : {true, false}) {
            q.Linha(std::string("SELECT /*PRG #1754*/ N.SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA N, ") +
                    (cliente ? "KORVA_FIN.CLIENTE P WHERE P.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
                             : "KORVA_MAT.FORNECEDOR P WHERE P.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR") +
                    " AND P.CGC = :CGC AND N.NOTA_ENTRADA = :NUMERO AND NVL(N.SITUACAO, ' ') NOT IN ('R', 'C')"
                    " AND N.SEQUENCIAL_NOTA_ENTRADA <> :NOTA" +
                    NaoRelacionada("NOTA_ENTRADA_RELACIONADA", "N.SEQUENCIAL_NOTA_ENTRADA"));
            if (cliente) q.Linha(" UNION ALL ");
        }
        q.ParamByName("CGC").SetValue(rtl::Trim(edt_fornecedor_cliente_ne->Text()));
        // Text that is not a number becomes -1 and is searched like any other value instead of
        // raising a conversion error.
        q.ParamByName("NUMERO").SetValue(rtl::StrToFloatDef(rtl::Trim(seq_atual), -1));
        q.ParamByName("NOTA").SetValue(nota);
        q.Open();
        if (!q.IsEmpty()) result = q.Fields(0).Value();
    }
    // 3.2
    if (seq_atual == seq_anterior && result.IsNullOrEmpty()) return;
    // Reached with a changed number or a resolved note. An unresolved number stores an empty value
    // here, so the relation to the previous note is not kept by accident.
    nota_entrada_relacionada = result;
    if (result.IsNullOrEmpty()) {
        // The number goes too: a number that matches no note of this partner, or one already
        // related, does not stay in the row.
        Limpa(d, {"NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA"});
        return;
    }
    Consulta q;
    for (const bool cliente : {true, false}) {
        // The electronic note is outer-joined, so a note without one still loads, with an empty
        // access key.
        q.Linha(std::string("SELECT /*PRG #1754*/ P.CGC, P.RAZAO_SOCIAL, N.NOTA_ENTRADA, N.SERIE, N.ESPECIE,") +
                " NF.CHAVE_ACESSO, N.DATA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_NFE.NOTA_FISCAL NF, " +
                (cliente ? "KORVA_FIN.CLIENTE P WHERE P.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
                         : "KORVA_MAT.FORNECEDOR P WHERE P.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR") +
                " AND NF.ID_NOTA_FISCAL(+) = N.ID_NOTA_FISCAL AND N.SEQUENCIAL_NOTA_ENTRADA = :NOTA");
        if (cliente) q.Linha(" UNION ALL ");
    }
    q.ParamByName("NOTA").SetValue(result);
    q.Open();
    if (q.IsEmpty()) return;
    // The CGC goes back into the partner field, so a note picked without a partner fills the
    // partner as well.
    d.FieldByName("CODIGO_FORNECEDOR").SetValue(q.FieldByName("CGC").Value());
    d.FieldByName("CLIENTE_FORNECEDOR").SetValue(q.FieldByName("RAZAO_SOCIAL").Value());
    d.FieldByName("NUMERO_DOCUMENTO").SetValue(q.FieldByName("NOTA_ENTRADA").Value());
    for (const char* c : {"SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA"}) d.FieldByName(c).SetValue(q.FieldByName(c).Value());
    // The number just loaded becomes the new baseline, so leaving the field again is not seen as a
    // change.
    seq_anterior = edt_numero_nota_ne->Text();
}

void TDocRef::b_numero_nota_neClick(rtl::TObject* Sender) {
    if (!b_numero_nota_ne->Enabled()) return;
    const rtl::Variant nota = nota_->Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    const std::string cgc = rtl::Trim(edt_fornecedor_cliente_ne->Text());
    std::string sql;
    // The same conditions as for a typed number, except that an empty partner lists the notes of
    // all partners. NVL on SITUACAO is needed because a null is never true in NOT IN, and notes
    // without a status would vanish from the list.
    for (const bool cliente : {true, false}) {
        sql += std::string("SELECT N.NOTA_ENTRADA \"Número Documento\", N.SERIE \"Série\", N.ESPECIE \"Espécie\",") +
               " P.RAZAO_SOCIAL \"Fornecedor/Cliente\", N.SEQUENCIAL_NOTA_ENTRADA \"Sequencial\", N.DATA_ENTRADA \"Data\"" +
               " FROM KORVA_MAT.NOTA_ENTRADA N, " +
               (cliente ? "KORVA_FIN.CLIENTE P WHERE P.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
                        : "KORVA_MAT.FORNECEDOR P WHERE P.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR") +
               (cgc.empty() ? "" : " AND P.CGC = :CGC") +
               " AND NVL(N.SITUACAO, ' ') NOT IN ('R', 'C') AND N.SEQUENCIAL_NOTA_ENTRADA <> :NOTA" +
               NaoRelacionada("NOTA_ENTRADA_RELACIONADA", "N.SEQUENCIAL_NOTA_ENTRADA");
        if (cliente) sql += " UNION ";
    }
    Valores valores{{"NOTA", nota}};
    // CGC is bound only when the statement names it; the two tests on `cgc` must stay in step.
    if (!cgc.empty()) valores.emplace_back("CGC", rtl::Variant(cgc));
    edt_numero_nota_neEnter(Sender);
    // The lookup answers with the sequential; the exit puts the number back.
    result = Pesquisa(sql, 5, valores);
    if (result.IsNullOrEmpty()) {
        // A cancelled search clears the number but leaves nota_entrada_relacionada and the rest of
        // the row untouched.
        Linha().FieldByName("NUMERO_DOCUMENTO").Clear();
        return;
    }
    // With `result` filled, the exit skips its search by number and loads exactly the chosen note,
    // even where another note has the same number.
    seq_anterior.clear();
    edt_numero_nota_neExit(Sender);
}

// ---- outbound-note tab ---------------------------------------------------------------------

std::string TDocRef::CondicaoRomaneio(const char* romaneio) const {
    // A condition on a loading list whose table alias is passed in, "R" in both uses here. It
    // holds if the list's carrier shares its entity with the note's supplier, or if an outbound
    // note on the list goes to a client of that entity. A client whose entity has no supplier at
    // all is compared by client code with the same number. The outer parentheses let it be
    // combined with further conditions.
    const std::string f = Numero(FornecedorDaNota());
    return std::string("(EXISTS (SELECT 1 FROM KORVA_VEN.TRANSPORTADORA TR, KORVA_MAT.FORNECEDOR FO") +
           " WHERE TR.SEQUENCIAL_TRANSPORTADORA = " + romaneio + ".SEQUENCIAL_TRANSPORTADORA" +
           " AND TR.ID_ENTIDADE = FO.ID_ENTIDADE AND FO.CODIGO_FORNECEDOR = " + f + ")" +
           " OR EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA NX, KORVA_FIN.CLIENTE CX WHERE NX.SEQUENCIAL_ROMANEIO = " +
           romaneio + ".SEQUENCIAL_ROMANEIO AND CX.CODIGO_CLIENTE = NX.CODIGO_CLIENTE" +
           " AND (EXISTS (SELECT 1 FROM KORVA_MAT.FORNECEDOR FX WHERE FX.ID_ENTIDADE = CX.ID_ENTIDADE" +
           " AND FX.CODIGO_FORNECEDOR = " + f + ") OR (NOT EXISTS (SELECT 1 FROM KORVA_MAT.FORNECEDOR FY" +
           " WHERE FY.ID_ENTIDADE = CX.ID_ENTIDADE) AND CX.CODIGO_CLIENTE = " + f + "))))";
}

void TDocRef::b_romaneio_nsClick(rtl::TObject* Sender) {
    if (!b_romaneio_ns->Enabled()) return;
    // The old text is taken before the search replaces it, so the exit can tell whether the list
    // changed.
    edt_romaneio_nsEnter(Sender);
    b_pesquisaClick(edt_romaneio_ns,
                    "SELECT R.SEQUENCIAL_ROMANEIO \"Romaneio\", TRUNC(R.DATA_ROMANEIO) \"Data\","
                    " R.PLACA_VEICULO || ' / ' || R.UF_PLACA \"Placa / U.F.\" FROM KORVA_VEN.ROMANEIO R WHERE " +
                        CondicaoRomaneio("R") + " ORDER BY 1 DESC",
                    Sender, 1);
}

void TDocRef::edt_romaneio_nsEnter(rtl::TObject*) { rom_anterior = edt_romaneio_ns->Text(); }

void TDocRef::edt_romaneio_nsExit(rtl::TObject*) {
    db::TDataSet& d = Linha();
    // The text is checked against the same condition the lookup uses, so a typed list passes only
    // if the lookup would offer it. An empty field skips the check.
    rom_atual = rtl::Trim(edt_romaneio_ns->Text());
    if (!rom_atual.empty()) {
        Consulta q;
        q.Linha("SELECT /*PRG #1754*/ 1 FROM KORVA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO AND ")
            .Linha(CondicaoRomaneio("R"));
        q.ParamByName("ROMANEIO").SetValue(rtl::StrToFloatDef(rom_atual, -1));
        q.Open();
        if (q.IsEmpty()) {
            vcl::MessageDlg("O Romaneio informado não foi transportado pela transportadora informada na nota \n"
                            "ou não possue nenhum nota saída para o fornecedor informado na nota! Por Favor verifique!",
                            vcl::mtError, {vcl::mbOK});
            // The field is cleared and focused before the abort, which ends whatever led here;
            // when that is a save, nothing is stored.
            d.FieldByName("SEQUENCIAL_ROMANEIO").Clear();
            if (edt_romaneio_ns->CanFocus()) edt_romaneio_ns->SetFocus();
            rtl::Abort();
        }
    }
    // Another loading list makes the outbound note chosen so far meaningless, so its data and its
    // key are dropped. The list number itself stays.
    if (rom_atual != rtl::Trim(rom_anterior)) {
        Limpa(d, {"NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CLIENTE_FORNECEDOR"});
        nota_saida_relacionada = rtl::Variant();
    }
}

// Offers the outbound notes not yet related to this note, narrowed by the loading list when there
// is one and by the partner when there is not. It fetches the sequential and hands it to the exit
// handler, which fills the row.
void TDocRef::b_numero_nota_nsClick(rtl::TObject*) {
    if (!b_numero_nota_ns->Enabled()) return;
    db::TDataSet& d = Linha();
    const rtl::Variant nota = nota_->Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    const std::string f = Numero(FornecedorDaNota());
    // The loading list is outer-joined because a note need not be on one; both partner tables are
    // outer-joined because a note may have just a supplier or just a client.
    const std::string colunas =
        "SELECT N.NOTA_SAIDA \"Número Documento\", NVL(FO.RAZAO_SOCIAL, CL.RAZAO_SOCIAL) \"Cliente\","
        " N.SEQUENCIAL_ROMANEIO \"Romaneio\", N.SERIE \"Série\", N.ESPECIE \"Espécie\","
        " N.SEQUENCIAL_NOTA_SAIDA \"Sequencial\" FROM KORVA_MAT.NOTA_SAIDA N, KORVA_MAT.FORNECEDOR FO, KORVA_FIN.CLIENTE CL,"
        " KORVA_VEN.ROMANEIO R WHERE FO.CODIGO_FORNECEDOR(+) = N.CODIGO_FORNECEDOR AND CL.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE"
        " AND R.SEQUENCIAL_ROMANEIO(+) = N.SEQUENCIAL_ROMANEIO AND NVL(N.SITUACAO, ' ') NOT IN ('R', 'C')" +
        NaoRelacionada("NOTA_SAIDA_RELACIONADA", "N.SEQUENCIAL_NOTA_SAIDA");
    const std::string romaneio = rtl::Trim(edt_romaneio_ns->Text());
    std::string sql;
    if (d.FieldByName("SEQUENCIAL_ROMANEIO").IsNull() && romaneio.empty()) {
        // Without a list two groups are offered: notes carried by the note's partner and notes
        // addressed to it. Both halves contain :NOTA, which is bound once by name.
        sql = colunas + " AND EXISTS (SELECT 1 FROM KORVA_VEN.TRANSPORTADORA TR, KORVA_MAT.FORNECEDOR FT"
                        " WHERE TR.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA AND TR.ID_ENTIDADE = FT.ID_ENTIDADE"
                        " AND FT.CODIGO_FORNECEDOR = " + f + ")" +
              " UNION ALL " + colunas + " AND NVL(N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) = " + f;
    } else {
        // The text in the edit wins over the field, as the two can differ until the edit has been
        // left.
        const std::string r = romaneio.empty() ? Numero(d.FieldByName("SEQUENCIAL_ROMANEIO").Value())
                                               : Numero(rtl::StrToFloatDef(romaneio, -1));
        // A master list also brings the notes of its subordinate lists: for list 500, notes on 500
        // itself and on any list whose master is 500.
        sql = colunas + " AND (N.SEQUENCIAL_ROMANEIO = " + r + " OR R.SEQUENCIAL_ROMANEIO_MESTRE = " + r + ")";
    }
    edt_numero_nota_nsEnter(b_numero_nota_ns);
    // Column 6 is the sequential, which names one note; the number in column 1 may repeat across
    // series.
    result = Pesquisa(sql, 6, {{"NOTA", nota}});
    // A cancelled lookup clears the number only, as every lookup of the
    // dialog does; the note's series, species and name stay with the row.
    if (result.IsNullOrEmpty()) {
        d.FieldByName("NUMERO_DOCUMENTO").Clear();
        return;
    }
    // The button is passed as Sender because the exit handler uses it to tell a sequential from a
    // typed number.
    edt_numero_nota_nsExit(b_numero_nota_ns);
}

void TDocRef::edt_numero_nota_nsEnter(rtl::TObject*) { seq_anterior = edt_numero_nota_ns->Text(); }

void TDocRef::edt_numero_nota_nsExit(rtl::TObject* Sender) {
    db::TDataSet& d = Linha();
    // `result` has two meanings here: the note's sequential when the lookup calls, the typed
    // number otherwise. This flag also selects the column compared below, so both must be decided
    // from it together.
    const bool pelaLupa = Sender == b_numero_nota_ns;
    seq_atual = edt_numero_nota_ns->Text();
    // The lookup is exempt from the unchanged-text test, since the field has not been written yet
    // and its text still equals the remembered one.
    if (seq_atual == seq_anterior && !pelaLupa) return;
    if (!pelaLupa) result = rtl::Trim(seq_atual).empty() ? rtl::Variant() : rtl::Variant(rtl::StrToFloatDef(seq_atual, -1));
    if (result.IsNullOrEmpty()) {
        Limpa(d, {"SERIE", "ESPECIE", "CLIENTE_FORNECEDOR"});
        return;
    }
    const std::string romaneio = rtl::Trim(edt_romaneio_ns->Text());
    // With the edit empty the row's own value applies, and that may be null; the query then
    // filters by partner instead of by list.
    const rtl::Variant r = !romaneio.empty() ? rtl::Variant(rtl::StrToFloatDef(romaneio, -1))
                                             : d.FieldByName("SEQUENCIAL_ROMANEIO").Value();
    const std::string f = Numero(FornecedorDaNota());
    Consulta q;
    q.Linha("SELECT /*PRG #1754*/ N.SEQUENCIAL_NOTA_SAIDA, NVL(FO.RAZAO_SOCIAL, CL.RAZAO_SOCIAL) PARCEIRO, N.NOTA_SAIDA,")
        .Linha("       N.SEQUENCIAL_ROMANEIO, N.SERIE, N.ESPECIE, NF.CHAVE_ACESSO")
        .Linha("  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_MAT.FORNECEDOR FO, KORVA_FIN.CLIENTE CL, KORVA_VEN.ROMANEIO R,")
        .Linha("       KORVA_NFE.NOTA_FISCAL NF")
        .Linha(" WHERE FO.CODIGO_FORNECEDOR(+) = N.CODIGO_FORNECEDOR AND CL.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE")
        .Linha("   AND R.SEQUENCIAL_ROMANEIO(+) = N.SEQUENCIAL_ROMANEIO AND NF.ID_NOTA_FISCAL(+) = N.ID_NOTA_FISCAL")
        .Linha(pelaLupa ? "   AND N.SEQUENCIAL_NOTA_SAIDA = :NOTA" : "   AND N.NOTA_SAIDA = :NOTA");
    // The placeholder and its binding further down hang on the same test; :ROMANEIO exists in the
    // statement only in this case.
    if (!r.IsNullOrEmpty()) {
        q.Linha("   AND (N.SEQUENCIAL_ROMANEIO = :ROMANEIO OR R.SEQUENCIAL_ROMANEIO_MESTRE = :ROMANEIO)");
    } else {
        q.Linha("   AND (EXISTS (SELECT 1 FROM KORVA_VEN.TRANSPORTADORA TR, KORVA_MAT.FORNECEDOR FT")
            .Linha("                 WHERE TR.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA")
            .Linha("                   AND TR.ID_ENTIDADE = FT.ID_ENTIDADE AND FT.CODIGO_FORNECEDOR = " + f + ")")
            .Linha("        OR NVL(N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) = " + f + ")");
    }
    q.ParamByName("NOTA").SetValue(result);
    if (!r.IsNullOrEmpty()) q.ParamByName("ROMANEIO").SetValue(r);
    q.Open();
    if (q.IsEmpty()) return;
    nota_saida_relacionada = q.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
    // The list is copied back only when the note has one, so a list entered by the clerk is not
    // overwritten with null or 0.
    if (Num(q, "SEQUENCIAL_ROMANEIO") > 0) d.FieldByName("SEQUENCIAL_ROMANEIO").SetValue(q.FieldByName("SEQUENCIAL_ROMANEIO").Value());
    d.FieldByName("NUMERO_DOCUMENTO").SetValue(q.FieldByName("NOTA_SAIDA").Value());
    for (const char* c : {"SERIE", "ESPECIE", "CHAVE_ACESSO"}) d.FieldByName(c).SetValue(q.FieldByName(c).Value());
    d.FieldByName("CLIENTE_FORNECEDOR").SetValue(q.FieldByName("PARCEIRO").Value());
    // The handler has just written the number into the field, and recording it keeps the next exit
    // from querying again.
    seq_anterior = edt_numero_nota_ns->Text();
}

// ---- reception tab -------------------------------------------------------------------------

void TDocRef::B_FORNClick(rtl::TObject* Sender) {
    if (!B_FORN->Enabled()) return;
    b_pesquisaClick(edtforn,
                    "SELECT * FROM (SELECT F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\","
                    " F.NOME_FANTASIA \"Fantasia\" FROM KORVA_MAT.FORNECEDOR F UNION"
                    " SELECT 0, '<Todos>', ' ' FROM DUAL) ORDER BY 1",
                    Sender, 1);
}

void TDocRef::edtfornExit(rtl::TObject*) {
    db::TDataSet& d = Linha();
    const std::string codigo = rtl::Trim(d.FieldByName("CODIGO_FORNECEDOR").AsString());
    if (!codigo.empty() && codigo != "0") {
        d.FieldByName("DESCRICAO_FORNECEDOR")
            .SetValue(U_KORVA::RetornaCampo("KORVA_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", "", codigo));
    } else {
        d.FieldByName("CODIGO_FORNECEDOR").SetValue("0");
        d.FieldByName("DESCRICAO_FORNECEDOR").SetValue("<Todos>");
    }
}

// The producer notes whose purchase order has freight type 'C' and at least one reception, and
// which are not yet related to this note. A reception or supplier already in the row narrows the
// list further.
void TDocRef::BT_NFPClick(rtl::TObject* Sender) {
    if (!BT_NFP->Enabled()) return;
    db::TDataSet& d = Linha();
    const rtl::Variant nota = nota_->Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    const double fornecedor = Num(d, "CODIGO_FORNECEDOR");
    const std::string base =
        std::string("SELECT NFP.ID_NOTA_FISCAL_PRODUTOR \"Código\", NFP.NUMERO_NOTA_FISCAL_PRODUTOR \"Número\","
                    " TRUNC(NFP.DATA_EMISSAO) \"Data\", NFP.ESPECIE \"Espécie\""
                    " FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR NFP, KORVA_PEC.ORDEM_COMPRA_GADO OC"
                    " WHERE OC.ID_ORDEM_COMPRA_GADO = NFP.ID_ORDEM_COMPRA_GADO AND OC.TIPO_FRETE = 'C'"
                    " AND EXISTS (SELECT 1 FROM KORVA_PEC.RECEBIMENTO_GADO RG"
                    " WHERE RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO") +
        (d.FieldByName("ID_RECEBIMENTO_GADO").IsNull() ? "" : " AND RG.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO") +
        ")" + NaoRelacionada("ID_NOTA_FISCAL_PRODUTOR", "NFP.ID_NOTA_FISCAL_PRODUTOR");
    // The supplier code is translated to its entity, as producer notes carry the entity. Column 3,
    // the issue date, sorts the newest first.
    const std::string sql =
        fornecedor > 0 ? base + " AND NFP.ID_ENTIDADE = (SELECT F.ID_ENTIDADE FROM KORVA_MAT.FORNECEDOR F"
                                " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR) ORDER BY 3 DESC"
                       : base + " ORDER BY 3 DESC";
    Valores valores{{"NOTA", nota}};
    // Each optional parameter is added under the test that put its placeholder into the SQL;
    // changing one without the other leaves a name unbound or unused.
    if (!d.FieldByName("ID_RECEBIMENTO_GADO").IsNull())
        valores.emplace_back("ID_RECEBIMENTO_GADO", d.FieldByName("ID_RECEBIMENTO_GADO").Value());
    if (fornecedor > 0) valores.emplace_back("CODIGO_FORNECEDOR", rtl::Variant(fornecedor));
    b_pesquisaClick(EDTnfp, sql, Sender, 1, valores);
}

void TDocRef::EDTnfpExit(rtl::TObject*) {
    db::TDataSet& d = Linha();
    if (d.FieldByName("ID_NOTA_FISCAL_PRODUTOR").IsNull()) return;
    Consulta q;
    // The reception is reached through the purchase order and outer-joined, so a note without one
    // still loads, with freight 0. An order with several receptions gives several rows, and the
    // order by makes the first the one with the lowest id.
    q.Linha("SELECT /*PRG #1754*/ NFP.ID_NOTA_FISCAL_PRODUTOR, NFP.NUMERO_NOTA_FISCAL_PRODUTOR, NFP.DATA_EMISSAO,")
        .Linha("       NFP.SERIE, NVL(NFP.VALOR_TOTAL, 0) VALOR_TOTAL, NVL(RG.VALOR_FRETE, 0) VALOR_FRETE,")
        .Linha("       RG.ID_RECEBIMENTO_GADO")
        .Linha("  FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR NFP, KORVA_PEC.RECEBIMENTO_GADO RG")
        .Linha(" WHERE NFP.ID_NOTA_FISCAL_PRODUTOR = :NOTA AND RG.ID_ORDEM_COMPRA_GADO(+) = NFP.ID_ORDEM_COMPRA_GADO")
        .Linha(" ORDER BY RG.ID_RECEBIMENTO_GADO");
    q.ParamByName("NOTA").SetValue(d.FieldByName("ID_NOTA_FISCAL_PRODUTOR").Value());
    q.Open();
    if (q.IsEmpty()) return;
    // Shown as number and date, "450 - " followed by the date; without an issue date the text ends
    // after the dash.
    d.FieldByName("DESCRICAO_NOTA")
        .SetValue(q.FieldByName("NUMERO_NOTA_FISCAL_PRODUTOR").AsString() + " - " +
                  (q.FieldByName("DATA_EMISSAO").IsNull() ? std::string()
                                                          : rtl::DateToStr(q.FieldByName("DATA_EMISSAO").AsDateTime())));
    d.FieldByName("SERIE").SetValue(q.FieldByName("SERIE").Value());
    d.FieldByName("VALOR_TOTAL").SetValue(q.FieldByName("VALOR_TOTAL").Value());
    d.FieldByName("VALOR_FRETE").SetValue(q.FieldByName("VALOR_FRETE").Value());
    // A reception the clerk has already entered is kept; the one found here only fills an empty
    // field.
    if (rtl::Trim(edtRecebimento->Text()).empty())
        d.FieldByName("ID_RECEBIMENTO_GADO").SetValue(q.FieldByName("ID_RECEBIMENTO_GADO").Value());
    HabilitaEdit(edtSerie, false);
    HabilitaEdit(Editvalor, false);
    // Once the note is known its reception is settled from it, so the separate lookup is closed.
    b_recebimento->SetEnabled(false);
}

void TDocRef::b_recebimentoClick(rtl::TObject* Sender) {
    if (!b_recebimento->Enabled()) return;
    db::TDataSet& d = Linha();
    // The mirror of BT_NFPClick: there the reception narrows the notes, here a chosen note narrows
    // the receptions to its purchase order. Without a note, any order that has a producer note
    // qualifies.
    const bool nfp = !d.FieldByName("ID_NOTA_FISCAL_PRODUTOR").IsNull();
    const std::string condicao =
        std::string(" AND EXISTS (SELECT 1 FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR NFP WHERE NFP.ID_ORDEM_COMPRA_GADO = "
                    "OC.ID_ORDEM_COMPRA_GADO") +
        (nfp ? " AND NFP.ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR)" : ")");
    Valores valores;
    // Bound under the same flag that puts the placeholder into `condicao`.
    if (nfp) valores.emplace_back("ID_NOTA_FISCAL_PRODUTOR", d.FieldByName("ID_NOTA_FISCAL_PRODUTOR").Value());
    b_pesquisaClick(edtRecebimento,
                    "SELECT RG.ID_RECEBIMENTO_GADO \"Código\", RG.DATA_EMISSAO \"Data Emissão\", RG.VALOR_FRETE \"Valor\""
                    " FROM KORVA_PEC.RECEBIMENTO_GADO RG, KORVA_PEC.ORDEM_COMPRA_GADO OC"
                    " WHERE OC.ID_ORDEM_COMPRA_GADO = RG.ID_ORDEM_COMPRA_GADO AND OC.TIPO_FRETE = 'C'" +
                        condicao + " ORDER BY 1 DESC",
                    Sender, 1, valores);
}

void TDocRef::edtRecebimentoExit(rtl::TObject*) {
    db::TDataSet& d = Linha();
    if (d.FieldByName("ID_RECEBIMENTO_GADO").IsNull()) return;
    // The freight is read again from the reception entered, replacing the value EDTnfpExit may
    // have taken from another one.
    d.FieldByName("VALOR_FRETE")
        .SetValue(U_KORVA::RetornaCampo("KORVA_PEC.RECEBIMENTO_GADO", "VALOR_FRETE", "ID_RECEBIMENTO_GADO", "",
                                        d.FieldByName("ID_RECEBIMENTO_GADO").Value()));
}

// ---- producer-note tab ---------------------------------------------------------------------

void TDocRef::DBLookupComboBox1CloseUp(rtl::TObject*) {
    db::TDataSet& d = Linha();
    // The handler also runs on leaving the combo, when the row may be merely browsed; writing to a
    // field then would fail.
    if (d.State() != db::dsEdit && d.State() != db::dsInsert) return;
    const int modelo = int(Num(d, "NP_MODELO_DOCUMENTO_FISCAL"));
    // Model 5, the electronic note, is the one with an access key: the key is opened, the species
    // becomes "NFe" and focus moves to the key.
    if (modelo == 5) {
        HabilitaEdit(DBEdit10ChaveAcesso, true);
        d.FieldByName("ESPECIE").SetValue("NFe");
        if (DBEdit10ChaveAcesso->CanFocus()) DBEdit10ChaveAcesso->SetFocus();
        return;
    }
    // For the other models a key typed earlier is removed and the edit locked. Model 6 gives "NF",
    // 7 gives "GTA", and the rest, 1 and 4 as well as no model, give "NFP".
    d.FieldByName("CHAVE_ACESSO").Clear();
    HabilitaEdit(DBEdit10ChaveAcesso, false);
    d.FieldByName("ESPECIE").SetValue(modelo == 6 ? "NF" : modelo == 7 ? "GTA" : "NFP");
}

namespace {
// The FROM and WHERE shared by the producer lookup and the check of a typed code, so both accept
// the same entities: those related to entity type code 5. It ends inside the WHERE, so users
// append " AND ..." or an ORDER BY, and the entity's alias must remain E.
constexpr const char* kPecuaristas =
    " FROM KORVA_VEN.ENTIDADE E WHERE EXISTS (SELECT 1 FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE RE,"
    " KORVA_VEN.TIPO_ENTIDADE TE WHERE RE.ID_ENTIDADE = E.ID_ENTIDADE AND TE.ID_TIPO_ENTIDADE = RE.ID_TIPO_ENTIDADE"
    " AND TE.CODIGO_TIPO_ENTIDADE = 5)";
}

void TDocRef::SpeedButton3Click(rtl::TObject* Sender) {
    if (!SpeedButton3->Enabled()) return;
    // The old code has to be noted before the search overwrites it, or the exit could not see that
    // the producer changed.
    DBEdit2Enter(Sender);
    b_pesquisaClick(DBEdit2,
                    std::string("SELECT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ \"CPF/CNPJ\"") +
                        kPecuaristas + " ORDER BY 2",
                    Sender, 1);
}

// The code is kept as a number, with an empty field read as 0, so it compares directly with the
// code read on exit.
void TDocRef::DBEdit2Enter(rtl::TObject*) { vPecuaristaOld = Num(Linha(), "CODIGO_ENTIDADE"); }

// Checks the producer code, loads name and entity, and on a new row also proposes a rural
// property. Entering 120 on a new row whose producer owns properties 7 and 12 stores the entity's
// id and proposes 7.
void TDocRef::DBEdit2Exit(rtl::TObject*) {
    db::TDataSet& d = Linha();
    const double codigo = Num(d, "CODIGO_ENTIDADE");
    if (codigo == 0) {
        d.FieldByName("CLIENTE_FORNECEDOR").Clear();
        return;
    }
    Consulta q;
    q.Linha(std::string("SELECT /*PRG #1754*/ E.NOME, E.ID_ENTIDADE") + kPecuaristas + " AND E.CODIGO_ENTIDADE = :CODIGO");
    q.ParamByName("CODIGO").SetValue(codigo);
    q.Open();
    if (q.IsEmpty()) {
        vcl::MessageDlg("O Código selecionado não é um pecuarista válido! ", vcl::mtInformation, {vcl::mbOK});
        // The clerk is sent back to the code and the name is cleared, so an invalid code does not
        // appear with the name of the previous producer.
        if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
        d.FieldByName("CLIENTE_FORNECEDOR").Clear();
        return;
    }
    d.FieldByName("CLIENTE_FORNECEDOR").SetValue(q.FieldByName("NOME").Value());
    // The entity's id is stored apart from its code because the property lookup and the property
    // check filter by the id.
    d.FieldByName("NP_ID_ENTIDADE").SetValue(q.FieldByName("ID_ENTIDADE").Value());
    // A stored row keeps its property, and so does a new row when the code has not changed;
    // otherwise a property picked by hand would be replaced each time the field is left.
    if (d.State() != db::dsInsert || codigo == vPecuaristaOld) return;
    Consulta p;
    p.Linha("SELECT /*PRG #1754*/ P.ID_PROPRIEDADE_RURAL, P.DESCRICAO FROM KORVA_PEC.PROPRIEDADE_RURAL P")
        .Linha(" WHERE P.ID_ENTIDADE = :ENTIDADE ORDER BY P.ID_PROPRIEDADE_RURAL");
    p.ParamByName("ENTIDADE").SetValue(q.FieldByName("ID_ENTIDADE").Value());
    p.Open();
    // A producer without a property is not accepted on a new row: focus returns to the code, and
    // the name and any earlier property are cleared. vPecuaristaOld is not moved on, so the check
    // repeats on the next exit.
    if (p.IsEmpty()) {
        vcl::MessageDlg("Não existe Propriedade Rural cadastrada para o Pecuarista! ", vcl::mtInformation, {vcl::mbOK});
        if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
        Limpa(d, {"CLIENTE_FORNECEDOR", "DESC_PROPRIEDADE_RURAL", "NP_ID_PROPRIEDADE_RURAL"});
        return;
    }
    // The properties are ordered by id, so the lowest is proposed; the clerk can choose another
    // with the lookup.
    d.FieldByName("NP_ID_PROPRIEDADE_RURAL").SetValue(p.FieldByName("ID_PROPRIEDADE_RURAL").Value());
    d.FieldByName("DESC_PROPRIEDADE_RURAL").SetValue(p.FieldByName("DESCRICAO").Value());
    // Remembering the code stops a second exit with the same producer from proposing the property
    // again.
    vPecuaristaOld = codigo;
}

void TDocRef::SpeedButton12Click(rtl::TObject* Sender) {
    if (!SpeedButton12->Enabled()) return;
    // Lists the properties of the producer in the row, so the producer has to be settled first.
    // Column 1, the property's id, is returned.
    b_pesquisaClick(DBEdit3,
                    "SELECT P.ID_PROPRIEDADE_RURAL \"Propriedade Rural\", P.INSCRICAO_PRODUTOR \"Inscrição Produtor\","
                    " P.CEP \"Cep\", P.CNPJ_PROPRIEDADE \"CNPJ\", P.ENDERECO || ', ' || P.NUMERO \"Endereço\","
                    " P.FONE \"Telefone\" FROM KORVA_PEC.PROPRIEDADE_RURAL P WHERE P.ID_ENTIDADE = " +
                        Numero(Linha().FieldByName("NP_ID_ENTIDADE").Value()),
                    Sender, 1);
}

void TDocRef::DBEdit3Exit(rtl::TObject*) {
    db::TDataSet& d = Linha();
    if (d.FieldByName("NP_ID_PROPRIEDADE_RURAL").IsNull()) return;
    Consulta q;
    // The property is searched together with the producer's entity, so the description appears
    // only if the property belongs to that producer.
    q.Linha("SELECT /*PRG #1754*/ P.DESCRICAO FROM KORVA_PEC.PROPRIEDADE_RURAL P")
        .Linha(" WHERE P.ID_PROPRIEDADE_RURAL = :PROPRIEDADE AND P.ID_ENTIDADE = :ENTIDADE");
    q.ParamByName("PROPRIEDADE").SetValue(d.FieldByName("NP_ID_PROPRIEDADE_RURAL").Value());
    q.ParamByName("ENTIDADE").SetValue(d.FieldByName("NP_ID_ENTIDADE").Value());
    q.Open();
    if (q.IsEmpty()) d.FieldByName("DESC_PROPRIEDADE_RURAL").Clear();
    else d.FieldByName("DESC_PROPRIEDADE_RURAL").SetValue(q.Fields(0).Value());
}

// ---- CT-e tab ------------------------------------------------------------------------------

namespace {
// The CT-e of the partner's entity in any of its five roles, authorised.
std::string CondicaoCTe(const std::string& entidade) {
    // The text starts with a blank and carries no leading AND, which the caller writes. The five
    // roles stand in parentheses, without which the AND on the status would bind to the last role
    // alone.
    return " (CT.EMITENTE_ID_ENTIDADE = " + entidade + " OR CT.REMETENTE_ID_ENTIDADE = " + entidade +
           " OR CT.DESTINATARIO_ID_ENTIDADE = " + entidade + " OR CT.TOMADOR_ID_ENTIDADE = " + entidade +
           " OR CT.EXPEDIDOR_ID_ENTIDADE = " + entidade + ") AND CT.SITUACAO = 'A'";
}
// ...and not related to another inbound note than this one.
std::string CondicaoCTeLivre(const std::string& entidade, const std::string& nota) {
    // A CT-e already related to this very note still qualifies, because the subquery looks only at
    // rows of other notes. Both arguments go into the text as they are and must already be SQL
    // numbers.
    return CondicaoCTe(entidade) +
           " AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS DR WHERE DR.ID_CTE = CT.ID_CTE"
           " AND DR.SEQUENCIAL_NOTA_ENTRADA <> " + nota + ")";
}
}  // namespace

void TDocRef::spbBuscaCTeClick(rtl::TObject* Sender) {
    if (!spbBuscaCTe->Enabled()) return;
    // Entity and note number are written into the SQL text, so this search passes no bound
    // parameters.
    const std::string entidade = Numero(EntidadeParceira());
    const std::string nota = Numero(nota_->Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // The old text is recorded first, since the exit run after the search ignores a number that
    // has not changed.
    edtNumeroCTeEnter(Sender);
    b_pesquisaClick(edtNumeroCTe,
                    "SELECT CT.ID_CTE \"CTE\", CT.NUMERO_DOCUMENTO \"Número Documento\", CT.SERIE \"Série\","
                    " CT.ESPECIE \"Espécie\", E.NOME \"Fornecedor/Cliente\", CT.DATA_EMISSAO \"Data Emissão\","
                    " CT.CHAVE_ACESSO \"Chave Acesso\" FROM KORVA_FIS.CTE CT, KORVA_VEN.ENTIDADE E"
                    " WHERE E.ID_ENTIDADE = " + entidade + " AND" + CondicaoCTeLivre(entidade, nota),
                    Sender, 1);
}

// True when the CT-e in the edit involves the partner, is authorised and belongs to no other
// inbound note. It counts with the same condition the lookup uses; an empty or non-numeric text is
// searched as -1.
bool TDocRef::CTeDisponivel() const {
    Consulta q;
    q.Linha("SELECT /*PRG #1754*/ COUNT(*) FROM KORVA_FIS.CTE CT WHERE CT.ID_CTE = :ID_CTE AND")
        .Linha(CondicaoCTeLivre(Numero(EntidadeParceira()),
                                Numero(nota_->Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value())));
    q.ParamByName("ID_CTE").SetValue(rtl::StrToFloatDef(rtl::Trim(edtNumeroCTe->Text()), -1));
    q.Open();
    return q.Fields(0).AsFloat() > 0;
}

void TDocRef::edtNumeroCTeEnter(rtl::TObject*) { seq_anterior = edtNumeroCTe->Text(); }

void TDocRef::edtNumeroCTeExit(rtl::TObject*) {
    db::TDataSet& d = Linha();
    seq_atual = edtNumeroCTe->Text();
    // The text still equals the one on entry, so the row already shows this CT-e and no query is
    // needed.
    if (seq_atual == seq_anterior) return;
    if (rtl::Trim(seq_atual).empty()) {
        // Emptying the number also takes the type away, so the row no longer passes for a CT-e.
        Limpa(d, {"SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_EMISSAO", "TIPO"});
        return;
    }
    const std::string entidade = Numero(EntidadeParceira());
    Consulta q;
    // The name comes from the note's partner entity, whichever of the five roles it has in the
    // CT-e, and not necessarily from the issuer.
    q.Linha("SELECT /*PRG #1754*/ E.NOME, CT.NUMERO_DOCUMENTO, TO_CHAR(CT.SERIE) SERIE, TO_CHAR(CT.ESPECIE) ESPECIE,")
        .Linha("       CT.CHAVE_ACESSO, CT.DATA_EMISSAO FROM KORVA_FIS.CTE CT, KORVA_VEN.ENTIDADE E")
        .Linha(" WHERE CT.ID_CTE = :ID_CTE AND E.ID_ENTIDADE = " + entidade + " AND" + CondicaoCTe(entidade))
        .Linha("   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS DR WHERE DR.ID_CTE = CT.ID_CTE")
        .Linha("                    AND CT.SEQUENCIAL_NOTA_ENTRADA <> :SEQ_NOTA_ENTRADA)");
    q.ParamByName("ID_CTE").SetValue(rtl::StrToFloatDef(rtl::Trim(seq_atual), -1));
    q.ParamByName("SEQ_NOTA_ENTRADA").SetValue(nota_->Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.Open();
    if (q.IsEmpty()) return;
    d.FieldByName("CLIENTE_FORNECEDOR").SetValue(q.FieldByName("NOME").Value());
    for (const char* c : {"NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_EMISSAO"})
        d.FieldByName(c).SetValue(q.FieldByName(c).Value());
    // The type marks the row as a CT-e; it also keeps RemoveMarcadorRomaneio, which deletes rows
    // without a type, from removing it.
    d.FieldByName("TIPO").SetValue("C");
    // Moved on only after a CT-e was found, so a number that found nothing is searched again on
    // the next exit.
    seq_anterior = seq_atual;
}
