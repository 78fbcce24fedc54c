// The inbound item's ICMS and the tax re-check: what each situation code
// opens and locks, the ICMS base and value with the item's shares of the
// invoice's discount and expenses, the IPI, PIS/COFINS and ISS bases and
// values, the credit boxes after a code changed, the special regime's split
// of the ICMS and the exempted ICMS by the billing calculation method.
// Amounts are computed in exact decimal.
//
// Sound behaviour kept on purpose: the re-check writes nothing on a record
// that is not being edited (a read-only screen has no values to bring in
// line); the exempted ICMS whose formula divides by (1 - rate / 100) is left
// as it stands for an exemption rate of 100 %, where it has no value.
#include <string>
#include <utility>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "inbound/taxrules/U_NotaEntradaRotinas.h"
#include "oraemu/Decimal.h"
#include "rtl/Currency.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/StdCtrls.h"

using namespace inbound_item;
using foundation_detail::Consulta;
using oraemu::Decimal;

namespace {

const Decimal kCentena = Decimal::Of(int64_t(100));

// A missing field and a null field both read as zero, so the formulas below need no null tests.
// The stored double goes through Exato before any arithmetic, and the sums and products stay in
// Decimal until Escreve stores them.
Decimal ValorDe(const db::TDataSet& d, const char* campo) {
    const db::TField* f = d.FindField(campo);
    return f && !f->IsNull() ? U_Geral::Exato(f->AsFloat()) : Decimal();
}

// The result goes back into the row as a double. Later steps read the field again through ValorDe,
// so they work on what the row holds and not on the unrounded intermediate.
void Escreve(db::TDataSet& d, const char* campo, const Decimal& v) { d.FieldByName(campo).SetAsFloat(v.ToDouble()); }
void Escreve(db::TDataSet& d, const char* campo, double v) { d.FieldByName(campo).SetAsFloat(v); }

// Enabled edits on the window colour, locked ones greyed.
void Liga(vcl::TWinControl* c, bool liga) {
    // A null control is skipped, so callers can pass the form's members without testing them. Only
    // a TDBEdit gets a colour; group boxes, check boxes and combos just change their enabled
    // state.
    if (!c) return;
    c->SetEnabled(liga);
    if (auto* e = dynamic_cast<vcl::TDBEdit*>(c)) e->Color = liga ? vcl::clWindow : vcl::clInactiveBorder;
}

// What a situation code means, each value 0 when the code is unknown.
struct Codigo {
    int tipo = 0, substituicao = 0, reducao = 0, diferimento = 0, incideCusto = 0;
};

// Each pair in colunas names a member of Codigo and the result column that fills it, so one
// routine serves the ICMS, IPI and PIS/COFINS tables. Only the first row is read. An unknown ICMS
// code therefore comes back as tipo 0, which the re-check treats as not taxed: outside automatic
// mode it locks the reduction and zeroes it.
Codigo LeCodigo(const char* sql, const char* parametro, const std::string& codigo,
                std::initializer_list<std::pair<int Codigo::*, const char*>> colunas) {
    Codigo c;
    Consulta q;
    q.Linha(sql);
    q.ParamByName(parametro).SetAsString(codigo);
    q.Open();
    if (q.IsEmpty()) return c;
    for (auto [membro, coluna] : colunas) c.*membro = int(Numero(q, coluna));
    return c;
}

}  // namespace

// ---- lookups ---------------------------------------------------------------------------------------------------

bool TF_Nota_Entrada_Detalhe_Item_Novo::BuscaBaseICMS() {
    // Tells the re-check whether it may replace an ICMS base that is already filled in. An import
    // or complement category answers no, and so does an invoice without a matching category,
    // because the join then gives no row.
    Consulta q;
    q.Linha("SELECT /*PRG #1757*/ DECODE(NVL(C.IMPORTACAO, 0), 1, 0, DECODE(NVL(C.NOTA_COMPLEMENTO, 0), 1, 0, 1))")
        .Linha("       BUSCA_BASE_ICMS")
        .Linha("  FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.CATEGORIA_NOTA_ENTRADA C")
        .Linha(" WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA")
        .Linha("   AND N.SEQUENCIAL_NOTA_ENTRADA = :seq_nota_entrada");
    q.ParamByName("seq_nota_entrada").SetValue(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.Open();
    return !q.IsEmpty() && Numero(q, "BUSCA_BASE_ICMS") == 1;
}

// Only the existence of a row counts. The code it carries is selected but not handed back.
bool TF_Nota_Entrada_Detalhe_Item_Novo::possuiBeneficioFiscalICMS(const std::string& CodigoSituacaoTributaria,
                                                                   double CodigoEmpresa) {
    Consulta q;
    q.Linha("SELECT /*PRG #1757*/ B.CODIGO_BENEFICIO")
        .Linha("  FROM KORVA_FIS.EMPRESA_BENEFICIO_ICMS B")
        .Linha(" WHERE B.CODIGO_EMPRESA = :codigo_empresa")
        .Linha("   AND B.CODIGO_SITUACAO_TRIBUTARIA = :codigo_situacao_tributaria");
    q.ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa);
    q.ParamByName("codigo_situacao_tributaria").SetAsString(CodigoSituacaoTributaria);
    q.Open();
    return !q.IsEmpty();
}

// Gives the category's adjustment code for the state, or an empty string when there is no 'ID'
// row. calculaDesoneracaoICMS asks for it only when the item has no code of its own.
std::string TF_Nota_Entrada_Detalhe_Item_Novo::buscaCodigoAjusteDesoneracao(const std::string& UF,
                                                                            double SequencialCategoriaEntrada) {
    Consulta q;
    q.Linha("SELECT /*PRG #1757*/ A.CODIGO_AJUSTE COD_AJUSTE_ICMS_DESONERADO, A.ID_HISTORICO_ICMS")
        .Linha("  FROM KORVA_MAT.CATEGORIA_AJUSTES_EFD A")
        .Linha(" WHERE A.UF = :uf")
        .Linha("   AND A.FINALIDADE = 'ID'")
        .Linha("   AND A.SEQUENCIAL_CATEGORIA_ENTRADA = :sequencial_categoria_entrada");
    q.ParamByName("uf").SetAsString(UF);
    q.ParamByName("sequencial_categoria_entrada").SetAsFloat(SequencialCategoriaEntrada);
    q.Open();
    return q.IsEmpty() ? std::string() : Texto(q, "COD_AJUSTE_ICMS_DESONERADO");
}

// An unknown company counts as one that does not demand the benefit, which makes
// calculaDesoneracaoICMS clear the exemption for the methods that depend on it.
int TF_Nota_Entrada_Detalhe_Item_Novo::exigeBeneficioFiscalICMS(double CodigoEmpresa) {
    Consulta q;
    q.Linha("SELECT /*PRG #1757*/ NVL(E.EXIGE_BENEFICIO_FISCAL_ICMS, 0) EXIGE_BENEFICIO_FISCAL_ICMS")
        .Linha("  FROM KORVA_FIS.EMPRESA E")
        .Linha(" WHERE E.CODIGO_EMPRESA = :codigo_empresa");
    q.ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa);
    q.Open();
    return q.IsEmpty() ? 0 : int(Numero(q, "EXIGE_BENEFICIO_FISCAL_ICMS"));
}

// An unknown supplier gives 0, the same as a null flag, and calculaBasePisCofinsSemICMS then
// leaves the bases alone.
int TF_Nota_Entrada_Detalhe_Item_Novo::fornecedorExcluiICMSBasePis(double CodigoFornecedor) {
    Consulta q;
    q.Linha("SELECT nvl(liminar_excluir_icms_base_pis,0)liminar_excluir_icms_base_pis ")
        .Linha("  FROM KORVA_MAT.FORNECEDOR")
        .Linha(" WHERE CODIGO_FORNECEDOR = :codigo_fornecedor");
    q.ParamByName("codigo_fornecedor").SetAsFloat(CodigoFornecedor);
    q.Open();
    return q.IsEmpty() ? 0 : int(Numero(q, "liminar_excluir_icms_base_pis"));
}

// ---- the exempted ICMS by calculation method ------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::calculaDesoneracaoICMS() {
    // Chooses one of three formulas, or clears the exemption, from the configured method, the
    // benefit, the SUFRAMA state and the situation code. V_CodigoTipoTributacao, V_Diferimento,
    // V_CodigoTipoReducao and V_CodigoSituacaoTributaria are filled by step 4 of the re-check, so
    // they must be current for this item before this runs.
    db::TDataSet& i = *MainTable;
    const db::TDataSet& n = Nota();
    // 1-4
    const std::string metodo = rtl::Trim(rtl::VarToStr(U_KORVA::RetornaConfiguracao("calculo_faturamento")));
    // A code already on the item wins over the category's. The lookup runs only when the item's is
    // blank, and the result is written only where define is told to write it.
    std::string ajuste = rtl::Trim(Texto(i, "COD_AJUSTE_ICMS_DESONERADO"));
    if (ajuste.empty())
        ajuste = buscaCodigoAjusteDesoneracao(Texto(n, "UF_EMPRESA"), Numero(n, "SEQUENCIAL_CATEGORIA_ENTRADA"));
    const double empresa = Numero(n, "CODIGO_EMPRESA");
    const Decimal AD = ValorDe(i, "ALIQUOTA_DESONERACAO"), VM = ValorDe(i, "VALOR_MERCADORIA"),
                  RED = ValorDe(i, "REDUCAO_ICMS"), BASE = ValorDe(i, "BASE_CALCULO_ICMS");
    const int R = int(Numero(i, "POSSUI_RESOLUCAO_ICMS_SEFAZ"));
    // The order saves queries: the benefit table is read only if the company demands a benefit and
    // the exemption rate is above zero. A true result thus also guarantees a positive rate to the
    // branches below.
    const bool beneficio = exigeBeneficioFiscalICMS(empresa) == 1 && AD.Sign() > 0 &&
                           possuiBeneficioFiscalICMS(V_CodigoSituacaoTributaria, empresa);

    const Decimal ad = Decimal::Divide(AD, kCentena);
    const Decimal um = Decimal::Of(int64_t(1));
    const bool semDivisao = Compare(AD, kCentena) == 0;  // F1 and F2 have no value
    // F0 takes the rate straight on the ICMS base: a rate of 20 on a base of 1000 gives 0.2 * 1000
    // = 200.
    auto F0 = [&] { return ad * BASE; };
    // F1 first grosses the goods value up so that it includes the tax, then takes the rate. With
    // VM 800 and a rate of 20, 800 / 0.8 = 1000 and 1000 * 0.2 = 200.
    auto F1 = [&] { return Decimal::Divide(VM, um - ad) * ad; };
    // F2 is F1 with a reduced base. With VM 800, rate 20 and reduction 50, (1 - 0.2 * 0.5) * 800 =
    // 720, 720 / 0.8 = 900, and 900 - 800 = 100. A reduction of 100 gives 200, the same as F1, and
    // a reduction of 0 gives 0.
    auto F2 = [&] {
        return Decimal::Divide((um - ad * (um - Decimal::Divide(RED, kCentena))) * VM, um - ad) - VM;
    };
    // The value is stored first and read back, so the reason and code are set from what the field
    // holds. A result of zero or less is still stored, but leaves any earlier reason and code in
    // place.
    auto define = [&](const Decimal& f, int motivo, bool comCodigo) {
        Escreve(i, "VALOR_DESONERACAO", f);
        if (Numero(i, "VALOR_DESONERACAO") > 0) {
            i.FieldByName("MOTIVO_DESONERACAO_ICMS").SetValue(motivo);
            if (comCodigo) i.FieldByName("COD_AJUSTE_ICMS_DESONERADO").SetAsString(ajuste);
        }
    };
    auto defineF1 = [&] {
        if (!semDivisao) define(F1(), 9, true);
    };
    // Value, reason and code go together. When the value is not positive nothing is written, so a
    // row without an exemption is not touched.
    auto limpa = [&] {
        if (Numero(i, "VALOR_DESONERACAO") <= 0) return;
        i.FieldByName("VALOR_DESONERACAO").SetAsFloat(0);
        i.FieldByName("MOTIVO_DESONERACAO_ICMS").Clear();
        i.FieldByName("COD_AJUSTE_ICMS_DESONERADO").Clear();
    };
    auto regraTributada = [&] {
        // A deferral takes precedence over a base reduction. Deferral 1 leads to F1 even when a
        // reduction type is set; no deferral and no reduction type clears the exemption; no
        // deferral, reduction type 1 and a reduction of 50 lead to F2.
        if (V_Diferimento != 0 || V_CodigoTipoReducao < 1) {
            if (AD.Sign() <= 0 || V_Diferimento != 1)
                limpa();
            else
                defineF1();
        } else if (AD.Sign() <= 0 || RED.Sign() <= 0) {
            limpa();
        } else if (!semDivisao) {
            define(F2(), 9, true);
        }
    };

    // 5: SUFRAMA or a public body
    const bool metodoMH = metodo == "METODO_M" || metodo == "METODO_H";
    const std::string suframa = rtl::Trim(Texto(n, "SUFRAMA"));
    const db::TField* validade = n.FindField("DATA_VALIDADE_SUFRAMA");
    const db::TField* entrada = n.FindField("DATA_ENTRADA");
    // a registration counts up to its validity date: none known, none valid
    const bool suframaValida = !suframa.empty() && validade && !validade->IsNull() &&
                               !(entrada && !entrada->IsNull() && entrada->AsDateTime() > validade->AsDateTime());
    const bool orgaoPublico = Numero(n, "ORGAO_PUBLICO") == 1;
    if (metodoMH && (suframaValida || orgaoPublico)) {
        // This branch comes before the benefit test, so it applies even where the company has no
        // benefit registered. Reason 8 needs a public body with no registration text at all; one
        // that holds a registration, valid or not, gets 7. No adjustment code is written here.
        define(F0(), orgaoPublico && suframa.empty() ? 8 : 7, false);
        return;
    }
    // 6-7
    const int T = V_CodigoTipoTributacao;
    // For METODO_M, R decides first in effect: with R at 0 the plain F0 applies whatever the tax
    // type. With R set, type 1 goes through the deferral and reduction rule and the other types
    // use F1.
    if (metodo == "METODO_M") {
        if (!beneficio) return limpa();
        if (T == 1) {
            if (R == 0) return define(F0(), 9, false);
            return regraTributada();
        }
        if (R != 0) return defineF1();
        return define(F0(), 9, false);
    }
    // METODO_E and METODO_H follow this path with or without a registration, METODO_O and METODO_P
    // only when the invoice has none. For other methods the row stays as it is.
    const bool comoE = metodo == "METODO_E" || metodo == "METODO_H" ||
                       ((metodo == "METODO_O" || metodo == "METODO_P") && suframa.empty());
    if (!comoE) return;
    if (!beneficio) return limpa();
    // Unlike METODO_M, there is no fallback to F0 here: without R at 1 the present exemption is
    // neither recomputed nor cleared.
    if (R != 1) return;
    if (T == 1) return regraTributada();
    defineF1();
}

// ---- PIS/COFINS bases without the highlighted ICMS ------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::calculaBasePisCofinsSemICMS(double ValorMercadoria, double DespesasAcessorias,
                                                                    double DescontoNota, double ValorFrete) {
    const db::TDataSet& n = Nota();
    // For any other supplier the bases already on the row stand, including those that step 13 of
    // the re-check has just written.
    if (fornecedorExcluiICMSBasePis(Numero(n, "CODIGO_FORNECEDOR")) != 1) return;
    db::TDataSet& i = *MainTable;
    // 1: the item's own exception, else the company's deductions
    int icmsPis = 0, icmsCofins = 0, fcpPis = 0, fcpCofins = 0;
    // The exception replaces all four company flags as a set. A flag left at 0 on the item means
    // no deduction, even if the company deducts.
    if (Numero(i, "POSSUI_EXCECAO_BASE_PIS_COFINS") == 1) {
        icmsPis = int(Numero(i, "DEDUZ_ICMS_BASE_PIS"));
        icmsCofins = int(Numero(i, "DEDUZ_ICMS_BASE_COFINS"));
        fcpPis = int(Numero(i, "DEDUZ_FECP_BASE_PIS"));
        fcpCofins = int(Numero(i, "DEDUZ_FECP_BASE_COFINS"));
    } else {
        Consulta q;
        q.Linha("SELECT /*PRG #1757*/ NVL(DEDUZ_ICMS_PIS, 0) DEDUZ_ICMS_PIS, NVL(DEDUZ_ICMS_COFINS, 0) DEDUZ_ICMS_COFINS,")
            .Linha("       NVL(DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS,")
            .Linha("       NVL(DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS")
            .Linha("  FROM KORVA_FIS.EMPRESA")
            .Linha(" WHERE CODIGO_EMPRESA = :codigo_empresa");
        q.ParamByName("codigo_empresa").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
        q.Open();
        // Without a company row the four flags stay 0, and both bases are then written as the full
        // sum.
        if (!q.IsEmpty()) {
            icmsPis = int(Numero(q, "DEDUZ_ICMS_PIS"));
            icmsCofins = int(Numero(q, "DEDUZ_ICMS_COFINS"));
            fcpPis = int(Numero(q, "DEDUZ_FECP_BASE_PIS"));
            fcpCofins = int(Numero(q, "DEDUZ_FECP_BASE_COFINS"));
        }
    }
    // 2-4
    const Decimal s = U_Geral::Exato(ValorMercadoria) + U_Geral::Exato(DespesasAcessorias) -
                      U_Geral::Exato(DescontoNota) + U_Geral::Exato(ValorFrete);
    const Decimal icms = ValorDe(i, "VALOR_ICMS_DESTACADO_NFE"), fcp = ValorDe(i, "DIFAL_VALOR_COMBATE_POBREZA");
    auto base = [&](int deduzIcms, int deduzFcp) {
        Decimal b = s;
        if (deduzIcms == 1) b = b - icms;
        if (deduzFcp == 1) b = b - fcp;
        // Deductions larger than the sum give a base of zero, not a negative one.
        return b.Sign() < 0 ? Decimal() : b;
    };
    Escreve(i, "BASE_CALCULO_PIS", base(icmsPis, fcpPis));
    Escreve(i, "BASE_CALCULO_COFINS", base(icmsCofins, fcpCofins));
}

// ---- the credit boxes ---------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::marcaCreditosImpostos(int TipoTributacaoICMS, int SubstituicaoTributaria,
                                                              int TipoTributacaoIPI, int TipoTributacaoPisCofins,
                                                              int IncideCustoMedio) {
    // In automatic mode the boxes are left as they stand and no handler runs. Only the old ICMS
    // code is brought up to date at the end.
    if (!vImpostoEntradaAutomatico) {
        using Handler = void (TF_Nota_Entrada_Detalhe_Item_Novo::*)(rtl::TObject*);
        // Both boxes need a taxed type and a code that enters the average cost; either one alone
        // leaves them unticked.
        const bool pisCofins = TipoTributacaoPisCofins == 1 && IncideCustoMedio == 1;
        const std::pair<vcl::TDBCheckBox*, std::pair<bool, Handler>> caixas[] = {
            {cbIcms,
             {V_Categoria_CreditaICMS == 1 && TipoTributacaoICMS == 1, &TF_Nota_Entrada_Detalhe_Item_Novo::cbIcmsClick}},
            {CBICMSST, {SubstituicaoTributaria == 1, &TF_Nota_Entrada_Detalhe_Item_Novo::CBICMSSTClick}},
            {cbIpi,
             {V_Categoria_CreditaIPI == 1 && TipoTributacaoIPI == 1, &TF_Nota_Entrada_Detalhe_Item_Novo::cbIpiClick}},
            {cbPis, {pisCofins, &TF_Nota_Entrada_Detalhe_Item_Novo::cbPisClick}},
            {cbCofins, {pisCofins, &TF_Nota_Entrada_Detalhe_Item_Novo::cbCofinsClick}},
        };
        // The handler has to run once for each box whether or not its tick changes, so it is
        // called directly when the box is already in the wanted state. Calling it after SetChecked
        // as well would run it twice.
        for (const auto& [caixa, marca] : caixas) {
            // A change of state runs the box's handler itself.
            if (caixa->Checked() != marca.first)
                caixa->SetChecked(marca.first);
            else
                (this->*marca.second)(this);
        }
    }
    sit_trib_Old = sit_trib_New;
}

// ---- the tax re-check -------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaSituacao(db::TQuery* MTable) {
    // The given query becomes the form's MainTable and stays so after the call. With all the flags
    // false, the controls and code-dependent fields are refreshed, while the amounts guarded by a
    // flag are not recomputed. The PIS situation code serves for COFINS too.
    MainTable = MTable;
    const db::TDataSet& i = *MTable;
    verifica_situacao(Texto(i, "CODIGO_SITUACAO_TRIBUTARIA"), Texto(i, "SITUACAO_TRIBUTARIA_IPI"),
                      Texto(i, "SITUACAO_TRIBUTARIA_PIS"), false, false, false, false, false, false, false, false,
                      false, false, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::verifica_situacao(
    const std::string& situacao_icms, const std::string& situacao_ipi, const std::string& situacao_pis_cofins,
    bool pergunta, bool atualiza_base, bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi,
    bool atualiza_base_pis_cofins, bool atualiza_base_iss, bool atualiza_valor_pis, bool atualiza_valor_cofins,
    bool atualiza_valor_iss, bool atualiza_valor_desoneracao) {
    // The body holds verificando_ while it writes, so a call started by one of those writes sees
    // it set and is not external. Only the outermost call clears the shared flags and runs the
    // highlighted ICMS step.
    const bool externa = !verificando_;
    // A destructor does the clearing, so baseLiquida_ is dropped on early returns and exceptions
    // too. A nested call leaves it alone, since the outer pass still relies on it.
    struct Liquida {
        bool& f;
        bool limpa;
        ~Liquida() {
            if (limpa) f = false;
        }
    } liquida{baseLiquida_, externa};
    try {
        verificaSituacaoCorpo(situacao_icms, situacao_ipi, situacao_pis_cofins, pergunta, atualiza_base,
                              atualiza_valor_imposto, atualiza_base_ipi, atualiza_valor_ipi, atualiza_base_pis_cofins,
                              atualiza_base_iss, atualiza_valor_pis, atualiza_valor_cofins, atualiza_valor_iss,
                              atualiza_valor_desoneracao);
    } catch (...) {
        // A failed pass must not leave its request behind, or the next re-check would run the
        // highlighted step on its account.
        if (externa) icmsDestacadoPendente_ = false;
        throw;
    }
    if (!externa || !icmsDestacadoPendente_) return;
    // Cleared before the step runs. By then the body has released verificando_, so a re-check
    // started from that step counts as external and can raise the request again; it drops it here
    // and stops at the test below, which breaks the loop.
    icmsDestacadoPendente_ = false;
    // The ICMS value the re-check wrote changes the PIS/COFINS base: its
    // highlighted step runs once on the finished row, never again from
    // the re-check it starts.
    if (reaplicandoDestacado_) return;
    struct Reaplicando {
        bool& f;
        explicit Reaplicando(bool& v) : f(v) { f = true; }
        ~Reaplicando() { f = false; }
    } reaplicando{reaplicandoDestacado_};
    atualizaICMSDestacado();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::verificaSituacaoCorpo(
    const std::string& situacao_icms, const std::string& situacao_ipi, const std::string& situacao_pis_cofins,
    bool /*pergunta*/, bool atualiza_base, bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi,
    bool atualiza_base_pis_cofins, bool atualiza_base_iss, bool atualiza_valor_pis, bool atualiza_valor_cofins,
    bool atualiza_valor_iss, bool atualiza_valor_desoneracao) {
    // 1
    if (!executaVerificaSituacao || !MainEditando()) return;
    db::TDataSet& n = Nota();
    // This return comes before any lookup or write, so the controls and the V_ members also keep
    // what an earlier pass gave them.
    if (rtl::Trim(Texto(n, "SITUACAO")) == "F") return;
    // The ICMS value written below must not start a re-check of its own
    // (through the highlighted ICMS) on the half-written row.
    struct Verificando {
        bool& f;
        // The earlier value is restored, not plain false: otherwise the end of a nested pass would
        // lift the guard while the outer one is still writing.
        bool antes;
        explicit Verificando(bool& v) : f(v), antes(v) { f = true; }
        ~Verificando() { f = antes; }
    } verificando{verificando_};
    db::TDataSet& i = *MainTable;
    // 2
    inbound_detalhe::Reabre(Q_Categoria,
                            {{"sequencial_categoria_entrada", n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value()}});
    const bool regimeEspecial = !Q_Categoria->IsEmpty() && Numero(*Q_Categoria, "POSSUI_REGIME_ESPECIAL") == 1;
    // 3
    const double K = U_KORVA::OutraSituacaoICMS(i, *Q_Categoria) ? Numero(aliq_New) : 0;
    // 4
    const Codigo icms =
        LeCodigo("SELECT /*PRG #1757*/ CODIGO_TIPO_TRIBUTACAO TIPO_TRIBUTACAO_ICMS, SUBSTITUICAO_TRIBUTARIA, "
                 "CODIGO_TIPO_REDUCAO TIPO_REDUCAO_ICMS, DIFERIMENTO FROM KORVA_FIS.SITUACAO_TRIBUTARIA "
                 "WHERE CODIGO_SITUACAO_TRIBUTARIA = :SITUACAO_ICMS",
                 "SITUACAO_ICMS", situacao_icms,
                 {{&Codigo::tipo, "TIPO_TRIBUTACAO_ICMS"},
                  {&Codigo::substituicao, "SUBSTITUICAO_TRIBUTARIA"},
                  {&Codigo::reducao, "TIPO_REDUCAO_ICMS"},
                  {&Codigo::diferimento, "DIFERIMENTO"}});
    // Kept on the form because calculaDesoneracaoICMS reads them later. They come from the code
    // passed in, which may differ from the one stored on the row.
    V_CodigoTipoTributacao = icms.tipo;
    V_Diferimento = icms.diferimento;
    V_CodigoTipoReducao = icms.reducao;
    V_CodigoSituacaoTributaria = situacao_icms;
    const Codigo ipi = LeCodigo("SELECT /*PRG #1757*/ CODIGO_TIPO_TRIBUTACAO TIPO_TRIBUTACAO_IPI "
                                "FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :SITUACAO_IPI",
                                "SITUACAO_IPI", situacao_ipi, {{&Codigo::tipo, "TIPO_TRIBUTACAO_IPI"}});
    const Codigo pisCofins =
        LeCodigo("SELECT /*PRG #1757*/ CODIGO_TIPO_TRIBUTACAO, NVL(INCIDE_CUSTO_MEDIO, 0) INCIDE_CUSTO_MEDIO "
                 "FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :SITUACAO_PIS_COFINS",
                 "SITUACAO_PIS_COFINS", situacao_pis_cofins,
                 {{&Codigo::tipo, "CODIGO_TIPO_TRIBUTACAO"}, {&Codigo::incideCusto, "INCIDE_CUSTO_MEDIO"}});
    // 5
    V_TributacaoMonofasica = CstMonofasica(situacao_icms);
    // 6
    std::string natureza;
    // Without an operation nature, or with an unknown one, natureza stays empty and the item is
    // not taken as interstate on that ground.
    if (!i.FieldByName("CODIGO_NATUREZA_OPERACAO").IsNull()) {
        Consulta q;
        q.Linha("SELECT /*PRG #1757*/ TIPO_NATUREZA FROM KORVA_MAT.NATUREZA_OPERACAO")
            .Linha(" WHERE CODIGO_NATUREZA_OPERACAO = :codigo_natureza_operacao");
        q.ParamByName("codigo_natureza_operacao").SetValue(i.FieldByName("CODIGO_NATUREZA_OPERACAO").Value());
        q.Open();
        if (!q.IsEmpty()) natureza = rtl::Trim(Texto(q, "TIPO_NATUREZA"));
    }
    // Single-phase taxation shuts out the 'FE' nature, but V_CteDifal opens the differential
    // fields regardless of both.
    const bool interestadual = (natureza == "FE" && !V_TributacaoMonofasica) || V_CteDifal;
    const bool automatico = vImpostoEntradaAutomatico;
    // 7
    if (!automatico) {
        Liga(DBEdit45, false);
        Liga(DBEdit37, interestadual);
        Liga(Edt_AliquotaEstadoOrigem, interestadual);
    }
    // The differential base and its release box follow the rule in automatic mode too, unlike the
    // rate edits above.
    Liga(DBEditBASEDIFERENCIAL, interestadual);
    Liga(CKLIBERABASEDIF, interestadual);
    // 8
    if (!automatico) {
        // A situation that is not taxed has no reduction, and its rate becomes K: the new rate if
        // OutraSituacaoICMS accepts the item, otherwise 0. This must precede step 11, which reads
        // both fields back from the row.
        if (icms.tipo != 1) {
            Liga(DBEdit16, false);
            Escreve(i, "ICMS", K);
            Escreve(i, "REDUCAO_ICMS", 0.0);
        } else if (icms.reducao != 0) {
            Liga(DBEdit16, true);
        } else {
            Liga(DBEdit16, false);
            Escreve(i, "REDUCAO_ICMS", 0.0);
        }
    }
    // 9
    {
        // The ST credit and the retained ST exclude each other. Whichever side is closed has its
        // base and rates zeroed, so that figures typed under an earlier code do not linger on the
        // row.
        const bool credito = icms.substituicao == 1;
        Liga(gbAproveitamentoICMSST, credito);
        Liga(DbEdtBaseCalculoAproveitamentoICMSST, credito);
        Liga(DbEdtValorAproveitamentoICMSST, credito);
        if (!automatico) {
            Liga(DbEdtAliquotaAproveitamentoICMSST, credito);
            Liga(DbEdtAliquotaRedAproveitamentoICMSST, credito);
        }
        vcl::TWinControl* retidos[] = {DbEdtBaseCalculoSAproveitamentoICMSST, DbEdtAliquotaSAproveitamentoICMSST,
                                       DbEdtAliquotaRedSAproveitamentoICMSST, DbEdtValorSAproveitamentoICMSST};
        if (credito) {
            Liga(gbSemAproveitamentoICMSST, false);
            Liga(DBLCBFormatoICMSST, false);
            for (vcl::TWinControl* c : retidos) Liga(c, false);
            i.FieldByName("FORMATO_ICMS_ST_RETIDO").Clear();
            for (const char* c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO"})
                Escreve(i, c, 0.0);
        } else {
            for (const char* c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST"}) Escreve(i, c, 0.0);
            Liga(gbSemAproveitamentoICMSST, true);
            Liga(DBLCBFormatoICMSST, true);
            Liga(DbEdtValorSAproveitamentoICMSST, true);
            // Formats 1 and 2 open the retained base and both rates. Any other format, null
            // included, locks all four edits, undoing the one just opened above.
            const int formato = int(Numero(i, "FORMATO_ICMS_ST_RETIDO"));
            if (formato == 1 || formato == 2) {
                for (vcl::TWinControl* c : {retidos[0], retidos[1], retidos[2]}) Liga(c, true);
                DbEdtValorSAproveitamentoICMSST->SetDataField("VALOR_ICMS_ST_RETIDO");
                if (Numero(i, "VALOR_ICMS_ST_RETIDO") == 0) Escreve(i, "VALOR_ICMS_ST", 0.0);
            } else {
                for (vcl::TWinControl* c : retidos) Liga(c, false);
            }
        }
    }
    // 10
    U_KORVA::HabilitaDiferimento(Texto(i, "CODIGO_SITUACAO_TRIBUTARIA"), edtIcmsDiferido, icms.diferimento);
    // 11: the ICMS base and value with the item's shares (o expenses, t discount)
    Decimal o, t;
    // With CREDITO_CIAP set the whole step is skipped. o and t then stay zero, so the bases in the
    // later steps carry no share of the invoice's expenses or discount.
    if (Numero(n, "CREDITO_CIAP") == 0) {
        double aliquota = Numero(i, "ICMS"), reducao = Numero(i, "REDUCAO_ICMS"), base = Numero(i, "BASE_CALCULO_ICMS");
        double descontoRateio = 0, despesasRateio = 0, valor = Numero(i, "VALOR_ICMS_NFE");
        const TF_Nota_Entrada_Detalhe_Novo* d = F_Nota_Entrada_Detalhe_Novo;
        // The invoice discount counts only while its edit on the detail form is enabled. If that
        // form or its edit does not exist, the discount is taken as open.
        const bool descontoAberto = !d || !d->DBEdit8 || d->DBEdit8->Enabled();
        const double descontoNota = descontoAberto ? Numero(n, "DESCONTOS") : 0;
        const Decimal total = ValorDe(n, "TOTAL_PRODUTOS") + ValorDe(n, "VALOR_SERVICO");
        const double ipiBase = U_KORVA::IPINaBaseICMS(Numero(i, "DESTACA_IPI_BASE_CALCULO_ICMS"), Numero(i, "VALOR_IPI"));
        // A base kept from an earlier pass is net of an inclusive tax; one
        // typed by hand (its liberation box) is never the item's own amount.
        const bool comImposto = std::exchange(baseComImposto_, false);
        // baseComImposto_ was read and reset in one go, so a tax-inclusive base is announced for a
        // single pass. Passing it as such again would take the tax out twice.
        const double origem = comImposto ? U_KORVA::kBaseComImposto
                              : baseLiquida_ || Numero(i, "TRIBUTACAO_ALTERADA_MANUAL") == 1 ? U_KORVA::kBaseDigitada
                                                                                             : U_KORVA::kBaseGuardada;
        // From here until the outermost call ends, nested passes see the base as already net and
        // hand it over as kBaseDigitada.
        if (comImposto) baseLiquida_ = true;
        // read after step 10, which zeroes a deferral the situation does not allow
        const U_KORVA::ICMSItemEntrada doItem = U_KORVA::DadosICMSItemEntrada(i, *Q_Categoria);
        // aliquota, reducao, base and valor start from the row and are stored back below, together
        // with the two shares. The shares are filled in by this call, so the IPI, PIS/COFINS and
        // ISS steps must come after it.
        U_KORVA::CalculaBaseICMS(aliquota, reducao, base, descontoNota, Numero(i, "VALOR_MERCADORIA"), total.ToDouble(),
                                 Numero(n, "DESPESAS_ACESSORIAS"), Numero(i, "VALOR_FRETE"), ipiBase,
                                 Numero(i, "CODIGO_TIPO_TRIBUTACAO"), 1, descontoRateio, despesasRateio, valor,
                                 atualiza_base ? 1 : 0, 1, Numero(n, "SEQUENCIAL_NOTA_ENTRADA"),
                                 Numero(i, "SEQUENCIAL_ITEM_ENTRADA"), cbNaoConsideraDesconto->Checked() ? 1 : 0,
                                 doItem.OutraSituacao, doItem.PercentualDiferimento, doItem.DescontoItem,
                                 doItem.ModalidadeBase, doItem.ValorPauta, Numero(i, "VALOR_TOTAL"), origem);
        // For single-phase taxation the rate, reduction, base and value are left to
        // CalculaICMSMonofasico in step 19. The shares are still stored, because the other taxes
        // need them.
        if (!V_TributacaoMonofasica) {
            Escreve(i, "ICMS", aliquota);
            Escreve(i, "REDUCAO_ICMS", reducao);
            // An empty base is always filled, and testing that first spares the query. On an
            // import invoice a base of 500 is kept, while one of 0 takes the computed figure.
            if (Numero(i, "BASE_CALCULO_ICMS") == 0 || BuscaBaseICMS()) Escreve(i, "BASE_CALCULO_ICMS", base);
            if (atualiza_valor_imposto) Escreve(i, "VALOR_ICMS_NFE", valor);
        }
        Escreve(i, "DESPESAS_ACESSORIAS", despesasRateio);
        Escreve(i, "DESCONTO_NOTA", descontoRateio);
        i.FieldByName("CODIGO_TIPO_TRIBUTACAO").SetValue(icms.tipo);
        AtualizaDiferencialAliquota();
        o = U_Geral::Exato(despesasRateio);
        t = U_Geral::Exato(descontoRateio);
    }
    const bool semDesconto = cbNaoConsideraDesconto->Checked();
    // The box that ignores the discount affects the IPI and ISS bases only. PIS and COFINS keep
    // subtracting the full share t.
    const Decimal tDescontado = semDesconto ? Decimal() : t;
    const Decimal mercadoria = ValorDe(i, "VALOR_MERCADORIA"), frete = ValorDe(i, "VALOR_FRETE");
    // 12
    if (ipi.tipo == 1) {
        // Goods 1000, expenses 50, freight 30 and discount 20 give a base of 1060, and a rate of
        // 10 then gives 106. The value is taken from the stored base, so a base typed by hand is
        // used when only the value is to be updated.
        if (atualiza_base_ipi) Escreve(i, "BASE_CALCULO_IPI", mercadoria + o + frete - tDescontado);
        if (atualiza_valor_ipi)
            Escreve(i, "VALOR_IPI_NFE", U_Geral::Percentual(ValorDe(i, "BASE_CALCULO_IPI"), ValorDe(i, "IPI")));
    } else {
        // The rate is zeroed whatever the flags say. In this case VALOR_IPI is added to the base,
        // which the taxed case leaves out.
        Escreve(i, "IPI", 0.0);
        if (atualiza_base_ipi)
            Escreve(i, "BASE_CALCULO_IPI", o + mercadoria + ValorDe(i, "VALOR_IPI") + frete - tDescontado);
        if (atualiza_valor_ipi) Escreve(i, "VALOR_IPI_NFE", 0.0);
    }
    // 13
    if (atualiza_base_pis_cofins && Numero(n, "CATEGORIA_NOTA_COMPLEMENTO") == 0) {
        // These are the full bases, without ICMS deductions. Step 14 may replace them when the
        // item has highlighted ICMS, so it has to follow this one and precede the values in step
        // 15.
        Escreve(i, "BASE_CALCULO_PIS", o + mercadoria - t + frete);
        Escreve(i, "BASE_CALCULO_COFINS", o + mercadoria - t + frete);
    }
    // 14
    if (Numero(i, "VALOR_ICMS_DESTACADO_NFE") > 0)
        calculaBasePisCofinsSemICMS(mercadoria.ToDouble(), o.ToDouble(), t.ToDouble(), frete.ToDouble());
    // 15
    if (pisCofins.tipo == 1 || pisCofins.tipo == 3) {
        if (atualiza_valor_pis)
            Escreve(i, "VALOR_PIS_NFE",
                  U_Geral::Percentual(ValorDe(i, "BASE_CALCULO_PIS"), ValorDe(i, "ALIQUOTA_PERCENTUAL_PIS")));
        if (atualiza_valor_cofins) {
            // Without highlighted ICMS both taxes share one base, so COFINS copies that of PIS.
            // With it, step 14 may have deducted differently for each, and a copy would lose the
            // difference.
            if (Numero(i, "VALOR_ICMS_DESTACADO_NFE") == 0)
                i.FieldByName("BASE_CALCULO_COFINS").SetValue(i.FieldByName("BASE_CALCULO_PIS").Value());
            Escreve(i, "VALOR_COFINS_NFE",
                  U_Geral::Percentual(ValorDe(i, "BASE_CALCULO_COFINS"), ValorDe(i, "ALIQUOTA_PERCENTUAL_COFINS")));
        }
    } else {
        // For the remaining types rates and values are zeroed regardless of the update flags,
        // while the two bases stay on the row.
        for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"})
            Escreve(i, c, 0.0);
    }
    // 16
    if (atualiza_base_iss) Escreve(i, "BASE_CALCULO_ISS", o + mercadoria - tDescontado);
    // Freight has no part in the ISS base. As with IPI, the value comes from the base stored on
    // the row.
    if (atualiza_valor_iss)
        Escreve(i, "VALOR_ISS", U_Geral::Percentual(ValorDe(i, "BASE_CALCULO_ISS"), ValorDe(i, "ALIQUOTA_ISS")));
    // 17
    if (!Iguais(sit_trib_Old, sit_trib_New) || !Iguais(sit_trib_pis_cofins_old, sit_trib_pis_cofins_new) ||
        !Iguais(sitTribIPIOld, sitTribIPINew))
        marcaCreditosImpostos(icms.tipo, icms.substituicao, ipi.tipo, pisCofins.tipo, pisCofins.incideCusto);
    // Bringing the three pairs level means a further re-check under the same codes leaves the
    // credit boxes alone, so ticks changed by hand survive until a code changes.
    sit_trib_Old = sit_trib_New;
    sit_trib_pis_cofins_old = sit_trib_pis_cofins_new;
    sitTribIPIOld = sitTribIPINew;
    // 18: the special regime splits the ICMS into charged and exempted
    if (atualiza_valor_desoneracao && regimeEspecial) {
        rtl::Currency valorIcms, valorDesonerado;
        // The split reads the base and rate that step 11 stored and overwrites the ICMS value
        // written there, so it cannot move ahead of that step.
        if (Numero(i, "ALIQUOTA_DESONERACAO") > 0) {
            U_NotaEntradaRotinas::calculaValorDesoneracao(valorIcms, valorDesonerado, Numero(i, "BASE_CALCULO_ICMS"),
                                                      Numero(i, "ICMS"), Numero(i, "ALIQUOTA_DESONERACAO"));
            i.FieldByName("VALOR_ICMS_NFE").SetAsFloat(valorIcms.ToDouble());
            i.FieldByName("VALOR_DESONERACAO").SetAsFloat(valorDesonerado.ToDouble());
        } else if (Numero(i, "VALOR_DESONERACAO") > 0) {
            // With no exemption rate a leftover exempted value is removed, and the ICMS value from
            // step 11 stays whole.
            Escreve(i, "VALOR_DESONERACAO", 0.0);
        }
    }
    // 19
    if (V_TributacaoMonofasica) CalculaICMSMonofasico();
}
