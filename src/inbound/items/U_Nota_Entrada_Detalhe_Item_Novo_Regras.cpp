// The automatic inbound tax rules on the item: the switch that decides they
// apply, the rule step of the material entry (each rule's CFOP, codes,
// rates and credit flags written through the fields' own handlers, as if
// typed, and locked), the rule-not-found message, the clearing, locking and
// painting of the tax fields, the rules viewer, and the material code's
// exit that runs the step.
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "inbound/taxrules/U_MsgRegraNaoLocalizada.h"
#include "inbound/taxrules/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "inbound/taxrules/U_RegraImpostoEntrada.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using namespace inbound_item;
using namespace U_RegraImpostoEntrada;
using foundation_detail::Consulta;

namespace {

using T = TF_Nota_Entrada_Detalhe_Item_Novo;

// One tax field the rules fill: its column, lookup button, and whether it
// is an FCP field (left open by the lock).
struct CampoImposto {
    const char* coluna;
    vcl::TSpeedButton* T::*botao;
    bool fcp;
};

// The fields with their controls, in the table's order.
std::vector<std::pair<vcl::TWinControl*, const CampoImposto*>> Campos(T& t) {
    static const CampoImposto kCampos[] = {
        {"CODIGO_NATUREZA_OPERACAO", &T::b_cfop, false},
        {"CODIGO_SITUACAO_TRIBUTARIA", &T::b_STributaria, false},
        {"ICMS", nullptr, false},
        {"REDUCAO_ICMS", nullptr, false},
        {"ICMS_DIFERIDO", nullptr, false},
        {"DIFERENCIAL_ALIQUOTA", nullptr, false},
        {"ALIQUOTA_ICMS_INTERNO", nullptr, false},
        {"ALIQUOTA_REDUCAO_ICMS_ST", nullptr, false},
        {"ALIQUOTA_ICMS_ST", nullptr, false},
        {"ALIQUOTA_ESTADO_ORIGEM", nullptr, false},
        {"FORMATO_ICMS_ST_RETIDO", nullptr, false},
        {"SITUACAO_TRIBUTARIA_IPI", &T::SpeedButton11, false},
        {"IPI", nullptr, false},
        {"CODIGO_BASE_CREDITO", &T::b_base_credito, false},
        {"CODIGO_TIPO_CREDITO", &T::b_tipo_credito, false},
        {"SITUACAO_TRIBUTARIA_PIS", &T::b_sit_pis_cofins, false},
        {"ALIQUOTA_PERCENTUAL_PIS", nullptr, false},
        {"ALIQUOTA_PERCENTUAL_COFINS", nullptr, false},
        {"CREDITO_PRESUMIDO_PIS_COFINS", nullptr, false},
        {"BASE_CALCULO_FCP_ST", nullptr, true},
        {"ALIQUOTA_CALCULO_FCP_ST", nullptr, true},
        {"VALOR_FCP_ST", nullptr, true},
        {"BASE_CALCULO_FCP_ST_RET", nullptr, true},
        {"ALIQUOTA_CALCULO_FCP_ST_RET", nullptr, true},
        {"VALOR_FCP_ST_RET", nullptr, true},
    };
    vcl::TWinControl* const controles[] = {
        t.DBEdit18, t.DBEdit20, t.DBEdit4, t.DBEdit16, t.edtIcmsDiferido, t.DBEdit45, t.DBEdit37,
        t.DbEdtAliquotaRedAproveitamentoICMSST, t.DbEdtAliquotaAproveitamentoICMSST, t.Edt_AliquotaEstadoOrigem,
        t.DBLCBFormatoICMSST, t.DBEdit38, t.DBEdit5, t.DBEdit49, t.DBEdit50, t.DBEdit51, t.DBEdit53, t.DBEdit54,
        t.DBEdit55, t.Edt_BaseFCPST, t.Edt_AliquotaFCPST, t.Edt_ValorFCPST, t.Edt_BaseFCPSTRet,
        t.Edt_AliquotaFCPSTRet, t.Edt_ValorFCPSTRet};
    static_assert(std::size(kCampos) == std::size(controles));
    std::vector<std::pair<vcl::TWinControl*, const CampoImposto*>> r;
    for (size_t k = 0; k < std::size(kCampos); ++k) r.emplace_back(controles[k], &kCampos[k]);
    return r;
}

// The element compares greater than 0 (null is not).
bool Positivo(const rtl::Variant& v) { return !v.IsNullOrEmpty() && Numero(v) > 0; }

bool TemTexto(const rtl::Variant& v) { return !v.IsNullOrEmpty() && !rtl::Trim(rtl::VarToStr(v)).empty(); }

// A credit flag: the element's text as an integer, 0 when empty or no number.
int Inteiro(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0 : int(rtl::StrToInt64Def(rtl::Trim(rtl::VarToStr(v)), 0));
}

const rtl::Variant& Elemento(const TRetornaRegra& r, int posicao) {
    static const rtl::Variant nulo;
    return posicao < int(r.size()) ? r[posicao] : nulo;
}

}  // namespace

// ---- the switch ----------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaImpostoEntradaAutomatico() {
    if (aplicandoRegras_) return;
    const db::TDataSet& n = Nota();
    // 1: a return category never takes the rules
    Consulta c;
    c.Linha("SELECT /*PRG #1757*/ NVL(DEVOLUCAO, 0) DEVOLUCAO FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA")
        .Linha(" WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CODIGO_CATEGORIA");
    c.ParamByName("CODIGO_CATEGORIA").SetValue(n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    c.Open();
    if (!c.IsEmpty() && Numero(c, "DEVOLUCAO") != 0) {
        vImpostoEntradaAutomatico = false;
        btnVisualizaRegrasImpostos->SetVisible(false);
        return;
    }
    // 2: from the start date on, compared by day
    vImpostoEntradaAutomatico = false;
    if (ImpostoEntradaAutomaticoAtivo()) {
        const rtl::Variant inicio = InicioImpostoEntradaAutomatico();
        const db::TField& entrada = n.FieldByName("DATA_ENTRADA");
        vImpostoEntradaAutomatico = !inicio.IsNullOrEmpty() && !entrada.IsNull() &&
                                    rtl::Trunc(entrada.AsDateTime()) >= rtl::Trunc(inicio.AsDateTime());
    }
    // Off, the boxes keep what the item's own codes decided (a PIS/COFINS
    // code locks its two); each show starts them from the screen's initial
    // state (RestauraCamposImpostos).
    btnVisualizaRegrasImpostos->SetVisible(vImpostoEntradaAutomatico);
    if (vImpostoEntradaAutomatico) BloqueiaCamposImpostos();
}

// ---- clearing, locking and painting the tax fields ------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::LimpaCamposImpostos() {
    db::TDataSet& i = *MainTable;
    const bool edita = MainEditando();
    for (auto [controle, campo] : Campos(*this)) {
        if (edita) i.FieldByName(campo->coluna).Clear();
        controle->SetEnabled(false);
        if (campo->botao) (this->*campo->botao)->SetEnabled(false);
    }
    if (edita)
        for (const char* c : {"DESCRICAO_NATUREZA_OPERACAO", "DESCRICAO_SITUACAO_TRIBUTARIA", "DESCRICAO_SITUACAO_IPI",
                              "DESCRICAO_BASE_CREDITO", "DESCRICAO_TIPO_CREDITO", "DESCRICAO_SITUACAO_PIS_COFINS"})
            if (db::TField* f = i.FindField(c)) f->Clear();
    CorCamposImpostos(vcl::clBtnFace);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::BloqueiaCamposImpostos() {
    for (auto [controle, campo] : Campos(*this)) {
        if (campo->fcp) continue;
        controle->SetEnabled(false);
        if (campo->botao) (this->*campo->botao)->SetEnabled(false);
    }
    for (vcl::TDBCheckBox* c : {cbIcms, CBICMSST, cbxDifAliquota, cbIpi, cbPis, cbCofins}) c->SetEnabled(false);
    CorCamposImpostos(vcl::clBtnFace);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::RestauraCamposImpostos() {
    if (camposImpostosIniciais_.empty()) {
        std::vector<vcl::TControl*> controles;
        for (auto [controle, campo] : Campos(*this)) {
            controles.push_back(controle);
            if (campo->botao) controles.push_back(this->*campo->botao);
        }
        for (vcl::TDBCheckBox* c : {cbIcms, CBICMSST, cbxDifAliquota, cbIpi, cbPis, cbCofins, dbCheckImprimeObsLivros})
            controles.push_back(c);
        controles.push_back(DBText13);
        for (vcl::TControl* c : controles) camposImpostosIniciais_.push_back({c, c->Enabled(), c->Color});
        return;
    }
    for (const EstadoCampo& e : camposImpostosIniciais_) {
        e.controle->SetEnabled(e.habilitado);
        e.controle->Color = e.cor;
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CorCamposImpostos(vcl::TColor Color) {
    for (auto [controle, campo] : Campos(*this)) controle->Color = Color;
    DBText13->Color = Color;
}

// ---- the rule step ---------------------------------------------------------------------------------------------

double TF_Nota_Entrada_Detalhe_Item_Novo::EntidadeParceiro() {
    const db::TDataSet& n = Nota();
    const bool fornecedor = Numero(n, "CODIGO_FORNECEDOR") != 0;
    Consulta q;
    q.Linha("SELECT /*PRG #1757*/ E.ID_ENTIDADE")
        .Linha("  FROM KORVA_VEN.ENTIDADE E, KORVA_MAT.FORNECEDOR F, KORVA_FIN.CLIENTE C")
        .Linha(" WHERE F.ID_ENTIDADE(+) = E.ID_ENTIDADE")
        .Linha("   AND C.ID_ENTIDADE(+) = E.ID_ENTIDADE")
        .Linha(fornecedor ? "   AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR" : "   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE");
    if (fornecedor)
        q.ParamByName("CODIGO_FORNECEDOR").SetValue(n.FieldByName("CODIGO_FORNECEDOR").Value());
    else
        q.ParamByName("CODIGO_CLIENTE").SetValue(n.FieldByName("CODIGO_CLIENTE").Value());
    q.Open();
    return q.IsEmpty() ? 0 : Numero(q, "ID_ENTIDADE");
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::AplicaRegrasImpostos(double IdEntidade) {
    // 1
    VerificaImpostoEntradaAutomatico();
    if (!vImpostoEntradaAutomatico) return true;
    struct Aplicando {
        bool& f;
        explicit Aplicando(bool& x) : f(x) { f = true; }
        ~Aplicando() { f = false; }
    } aplicando{aplicandoRegras_};
    db::TDataSet& i = *MainTable;
    const db::TDataSet& n = Nota();
    const int64_t categoria = int64_t(Numero(n, "SEQUENCIAL_CATEGORIA_ENTRADA"));
    const int64_t classificacao = int64_t(Numero(i, "ID_CLASSIFICACAO_FISCAL"));
    const int64_t enquadramento = int64_t(Numero(n, "ENQUADRAMENTO"));
    const int64_t entidade = int64_t(IdEntidade);
    const rtl::TDateTime entrada = n.FieldByName("DATA_ENTRADA").AsDateTime();

    // Set through the field: as if typed, then locked with its button.
    auto pelo = [&](vcl::TDBEdit* edit, vcl::TSpeedButton* botao, const rtl::Variant& v) {
        if (edit->OnEnter) edit->OnEnter(edit);
        i.FieldByName(edit->DataField()).SetValue(v);
        if (edit->OnExit) edit->OnExit(edit);
        edit->SetEnabled(false);
        if (botao) botao->SetEnabled(false);
    };
    auto livre = [](vcl::TWinControl* c, vcl::TSpeedButton* botao = nullptr) {
        c->SetEnabled(true);
        if (botao) botao->SetEnabled(true);
    };
    auto atribui = [&](const char* coluna, const rtl::Variant& v) { i.FieldByName(coluna).SetValue(v); };
    // A credit flag; a positive one recomputes the unit cost and locks its box.
    auto credito = [&](const char* coluna, vcl::TDBCheckBox* caixa, const rtl::Variant& v) {
        const int flag = Inteiro(v);
        atribui(coluna, flag);
        if (flag > 0) {
            Valor_Unitario();
            caixa->SetEnabled(false);
        }
    };
    // A lookup or a field handler that fails while a rule is applied.
    auto aplica = [&](const char* texto, bool foca, const std::function<void()>& passo) {
        try {
            passo();
        } catch (const std::exception& e) {
            vcl::MessageDlg(std::string(texto) + "\r" + e.what(), vcl::mtError, {vcl::mbOK});
            LimpaCamposImpostos();
            if (foca) Foca(DBEdit1);
            rtl::Abort();
        }
    };

    // 2: ICMS
    bool faltaICMS = false, faltaIPI = false, faltaPIS = false;
    aplica("Ocorreu um erro ao buscar as Regras de Impostos de ICMS para entrada desse produto: ", true, [&] {
        const TRetornaRegra r = BuscaRegraImpostoEntradaICMS(categoria, Texto(n, "UF_CLIENTE_FORNECEDOR"),
                                                             Texto(n, "UF_EMPRESA"),
                                                             int64_t(Numero(n, "NATUREZA_ESTABELECIMENTO")),
                                                             enquadramento, classificacao, entrada);
        if (!RegraLocalizada(r)) {
            faltaICMS = true;
            return;
        }
        atribui("ID_PARAMETRO_IMP_ENT_ICMS", Elemento(r, icmsId));
        auto e = [&](int p) -> const rtl::Variant& { return Elemento(r, p); };
        if (Positivo(e(icmsCFOP)))
            pelo(DBEdit18, b_cfop, e(icmsCFOP));
        else
            livre(DBEdit18, b_cfop);
        if (TemTexto(e(icmsCST)))
            pelo(DBEdit20, b_STributaria, e(icmsCST));
        else
            livre(DBEdit20, b_STributaria);
        if (Positivo(e(icmsAliquota)))
            pelo(DBEdit4, nullptr, e(icmsAliquota));
        else
            livre(DBEdit4);
        if (V_TributacaoMonofasica) {
            U_KORVA::RetornaDadosCombustivelANP(v_aliquota_adrem_icms, v_indice_mistura, Numero(i, "CODIGO_MATERIAL"),
                                                entrada);
            atribui("PERCENTUAL_INDICE_MISTURA", v_indice_mistura);
        }
        if (Positivo(e(icmsAliquotaReducao)))
            pelo(DBEdit16, nullptr, e(icmsAliquotaReducao));
        else
            livre(DBEdit16);
        if (Positivo(e(icmsAliquotaDiferimento))) {
            atribui("ICMS_DIFERIDO", e(icmsAliquotaDiferimento));
            edtIcmsDiferidoExit(edtIcmsDiferido);
            edtIcmsDiferido->SetEnabled(false);
        } else {
            livre(edtIcmsDiferido);
        }
        if (Positivo(e(icmsAliquotaDiferencial))) {
            atribui("DIFERENCIAL_ALIQUOTA", e(icmsAliquotaDiferencial));
            DBEdit45Exit(DBEdit45);
            DBEdit45->SetEnabled(false);
        }
        if (Positivo(e(icmsPercSTReducao))) {
            atribui("ALIQUOTA_REDUCAO_ICMS_ST", e(icmsPercSTReducao));
            DbEdtAliquotaRedAproveitamentoICMSST->SetEnabled(false);
        } else {
            livre(DbEdtAliquotaRedAproveitamentoICMSST);
        }
        // The ST rate is the rule's internal ST rate; its value-added margin
        // is no rate.
        if (Positivo(e(icmsPercSTInterno))) {
            atribui("ALIQUOTA_ICMS_ST", e(icmsPercSTInterno));
            DbEdtAliquotaAproveitamentoICMSST->SetEnabled(false);
        } else {
            livre(DbEdtAliquotaAproveitamentoICMSST);
        }
        credito("CREDITA_ICMS", cbIcms, e(icmsCreditaICMS));
        credito("CREDITA_ICMS_ST", CBICMSST, e(icmsCreditaICMSST));
        credito("CREDITA_DIFERENCIAL_ALIQUOTA", cbxDifAliquota, e(icmsCreditaDiferencialAliquota));
        atribui("FORMATO_ICMS_ST_RETIDO", e(icmsFormatoICMSSTRetido));
        if (TemTexto(e(icmsFormatoICMSSTRetido))) {
            DBLCBFormatoICMSSTCloseUp(DBLCBFormatoICMSST);
            DBLCBFormatoICMSST->SetEnabled(false);
        }
        if (Positivo(e(icmsAliquotaOrigem))) {
            atribui("ALIQUOTA_ESTADO_ORIGEM", e(icmsAliquotaOrigem));
            Edt_AliquotaEstadoOrigem->SetEnabled(false);
        }
        if (Positivo(e(icmsAliquotaICMSInterno))) {
            atribui("ALIQUOTA_ICMS_INTERNO", e(icmsAliquotaICMSInterno));
            DBEdit37->SetEnabled(false);
        }
        for (auto [p, coluna] : {std::pair{icmsMotRedAdRem, "MOTREDADREM"}, std::pair{icmsAdRemICMSReten, "ADREMICMSRETEN"},
                                 std::pair{icmsAdRemICMSRet, "ADREMICMSRET"},
                                 std::pair{icmsPercentualDestino, "PERCENTUAL_DESTINO"}})
            if (Positivo(e(p))) atribui(coluna, e(p));
        if (V_TributacaoMonofasica) AplicaTributacaoMonofasica();
    });
    // 3: IPI
    aplica("Ocorreu um erro ao buscar as Regras de impostos de IPI para entrada desse produto: ", false, [&] {
        const TRetornaRegra r = BuscaRegraImpostoEntradaIPI(categoria, classificacao, entidade, entrada);
        if (!RegraLocalizada(r)) {
            faltaIPI = true;
            return;
        }
        atribui("ID_PARAMETRO_IMP_ENT_IPI", Elemento(r, ipiId));
        if (TemTexto(Elemento(r, ipiCST)))
            pelo(DBEdit38, SpeedButton11, Elemento(r, ipiCST));
        else
            livre(DBEdit38, SpeedButton11);
        if (Positivo(Elemento(r, ipiAliquota)))
            pelo(DBEdit5, nullptr, Elemento(r, ipiAliquota));
        else
            livre(DBEdit5);
        credito("CREDITA_IPI", cbIpi, Elemento(r, ipiCreditaIPI));
    });
    // 4: PIS/COFINS
    aplica("Ocorreu um erro ao buscar as Regras de impostos de PIS/COFINS para entrada desse produto: ", true, [&] {
        const TRetornaRegra r =
            BuscaRegraImpostoEntradaPisCofins(categoria, classificacao, enquadramento, entidade, entrada);
        if (!RegraLocalizada(r)) {
            faltaPIS = true;
            return;
        }
        atribui("ID_PARAMETRO_IMP_ENT_PISCOFINS", Elemento(r, pcId));
        if (Positivo(Elemento(r, pcBaseCredito))) {
            atribui("CODIGO_BASE_CREDITO", Elemento(r, pcBaseCredito));
            DBEdit49Exit(DBEdit49);
            DBEdit49->SetEnabled(false);
            b_base_credito->SetEnabled(false);
        } else {
            livre(DBEdit49, b_base_credito);
        }
        if (Positivo(Elemento(r, pcTipoCredito))) {
            atribui("CODIGO_TIPO_CREDITO", Elemento(r, pcTipoCredito));
            DBEdit50Exit(DBEdit50);
            DBEdit50->SetEnabled(false);
            b_tipo_credito->SetEnabled(false);
        } else {
            livre(DBEdit50, b_tipo_credito);
        }
        if (TemTexto(Elemento(r, pcCST)))
            pelo(DBEdit51, b_sit_pis_cofins, Elemento(r, pcCST));
        else
            livre(DBEdit51, b_sit_pis_cofins);
        if (Positivo(Elemento(r, pcAliquotaPis)))
            pelo(DBEdit53, nullptr, Elemento(r, pcAliquotaPis));
        else
            livre(DBEdit53);
        if (Positivo(Elemento(r, pcAliquotaCofins)))
            pelo(DBEdit54, nullptr, Elemento(r, pcAliquotaCofins));
        else
            livre(DBEdit54);
        credito("CREDITA_PIS", cbPis, Elemento(r, pcCreditaPis));
        credito("CREDITA_COFINS", cbCofins, Elemento(r, pcCreditaCofins));
    });
    // 5: a missing rule leaves the item untaxed and the clerk on the code
    if (!faltaICMS && !faltaIPI && !faltaPIS) return true;
    vcl::CreateForm<TF_MsgRegraNaoLocalizada>(this, F_MsgRegraNaoLocalizada);
    try {
        F_MsgRegraNaoLocalizada->DefineDados(
            F_Nota_Entrada_Detalhe_Novo ? F_Nota_Entrada_Detalhe_Novo->DS_Item_Entrada : nullptr,
            F_Nota_Entrada_Novo ? F_Nota_Entrada_Novo->DS_Nota_Entrada : nullptr);
        F_MsgRegraNaoLocalizada->ChamaTela(faltaICMS, faltaIPI, faltaPIS);
    } catch (...) {
        rtl::TComponent::FreeAndNil(F_MsgRegraNaoLocalizada);
        throw;
    }
    // Closing frees the message; one left open is freed here.
    rtl::TComponent::FreeAndNil(F_MsgRegraNaoLocalizada);
    LimpaCamposImpostos();
    Foca(DBEdit1);
    return false;
}

// ---- the material code's exit ------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit1Exit(rtl::TObject*) {
    db::TDataSet& i = *MainTable;
    // 1
    double entidade = 0;
    if (!rtl::Trim(Texto(i, "CODIGO_MATERIAL")).empty() && U_KORVA::RegistroAlterado(MainTable))
        entidade = DadosMaterial();
    // 2
    if (MainEditando() && !rtl::Trim(DBEdit1->Text()).empty() && !AplicaRegrasImpostos(entidade)) return;
    // 3
    VerificaAplicacaoDireta();
    AjustaForm();
    if (i.State() == db::dsInsert && TabSheet2->TabVisible()) {
        PageControl1->SetActivePage(TabSheet2);
        Q_SeriePlaca->Close();
    }
    RecalculaDiferencaAliquota();
    MarcaDiferencialAliquota();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::btnVisualizaRegrasImpostosClick(rtl::TObject*) {
    const db::TDataSet& i = *MainTable;
    TF_Nota_Entrada_Detalhe_Item_RegrasImposto* regras = nullptr;
    vcl::CreateForm<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>(this, regras);
    try {
        regras->ChamaTela(Numero(i, "ID_PARAMETRO_IMP_ENT_ICMS"), Numero(i, "ID_PARAMETRO_IMP_ENT_IPI"),
                          Numero(i, "ID_PARAMETRO_IMP_ENT_PISCOFINS"));
    } catch (...) {
        rtl::TComponent::FreeAndNil(regras);
        throw;
    }
    rtl::TComponent::FreeAndNil(regras);
}
