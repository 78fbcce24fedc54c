// The item's FCP ST amounts and the monophasic fuel ICMS: the tab shown for
// a fuel product, the defaults by the item's CST (the product's ICMS group
// for a return of the company's own product, else the fuel table at the
// entry date), the ad-rem quantities and values with the item's own ICMS
// base and value, and the edits and liberation boxes of both tabs. Amounts
// are computed on the exact decimals the columns hold and rounded by the
// database where the figure is rounded at all.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "inbound/taxrules/U_NotaEntradaRotinas.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/StdCtrls.h"

using namespace inbound_item;
using oraemu::Decimal;

namespace {

const Decimal kMil = Decimal::Of(int64_t(1000));

// The CST's last two characters.
std::string Final(const std::string& cst) { return cst.size() >= 2 ? cst.substr(cst.size() - 2) : cst; }

std::string Cst(const db::TDataSet& i) { return rtl::Trim(Texto(i, "CODIGO_SITUACAO_TRIBUTARIA")); }

void Poe(db::TDataSet& i, const char* coluna, const Decimal& v) { i.FieldByName(coluna).SetAsFloat(v.ToDouble()); }

void Zera(db::TDataSet& i, std::initializer_list<const char*> colunas) {
    for (const char* c : colunas) i.FieldByName(c).SetValue(0);
}

// The gasoline codes whose withheld ICMS follows the destination share.
bool Gasolina(const std::string& anp) {
    return anp == "420102004" || anp == "420102005" || anp == "420105001";
}

}  // namespace

// ---- the monophasic tab and its defaults ---------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraTributacaoMonofasica(bool Value) {
    TbS_TributacaoMonofasica->SetTabVisible(Value);
    V_TributacaoMonofasica = CstMonofasica(Cst(*MainTable));
    ajustaRotulosMonofasico(V_TributacaoMonofasica);
    if (TbS_TributacaoMonofasica->TabVisible()) habilitaCamposMonofasicos(Final(Cst(*MainTable)));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AplicaTributacaoMonofasica() {
    db::TDataSet& i = *MainTable;
    const db::TDataSet& n = Nota();
    // 1
    const std::string regiao = U_KORVA::RetornaRegiaoCliente(Numero(n, "CODIGO_CLIENTE"));
    const std::string cst = Cst(i);
    const std::string cst2 = Final(cst);
    // 2
    Decimal aliquota, retido, retencao, reducao, diferido, destino, mistura;
    int motivo = 9;
    const bool devolucao = F_Nota_Entrada_Detalhe_Novo && F_Nota_Entrada_Detalhe_Novo->solicita_boletim_ocorrencia == 1;
    if (devolucao) {
        foundation_detail::Consulta q;
        q.Linha("SELECT /*PRG #1757*/ NVL(I.ALIQUOTA,0) ADREMICMSRETEN, NVL(I.ADREMICMSRET,0) ADREMICMSRET,")
            .Linha("       NVL(I.REDUCAO,0) REDUCAO, I.ALIQUOTA, NVL(I.MOTREDADREM,9) MOTREDADREM,")
            .Linha("       NVL(I.ICMS_DIFERIDO,0) ICMS_DIFERIDO, NVL(I.ALIQUOTA_DESTINO,0) ALIQUOTA_DESTINO,")
            .Linha("       NVL(PR.INDICE_MISTURA,0) INDICE_MISTURA")
            .Linha("  FROM KORVA_VEN.ITEM_GRUPO_ICMS I, KORVA_VEN.PRODUTO PR, KORVA_MAT.MATERIAL MA")
            .Linha(" WHERE PR.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS")
            .Linha("   AND PR.CODIGO_MATERIAL = MA.CODIGO_MATERIAL")
            .Linha("   AND MA.CODIGO_MATERIAL = :codigo_material")
            .Linha("   AND I.DESTINO = :destino")
            .Linha("   AND I.CODIGO_SITUACAO_TRIBUTARIA = :codigo_situacao_tributaria");
        q.ParamByName("codigo_material").SetValue(i.FieldByName("CODIGO_MATERIAL").Value());
        double r = 0;
        q.ParamByName("destino").SetValue(rtl::TryStrToFloat(regiao, r) ? rtl::Variant(r) : rtl::Variant());
        q.ParamByName("codigo_situacao_tributaria").SetAsString(cst);
        q.Open();
        if (!q.IsEmpty()) {
            retencao = Valor(q, "ADREMICMSRETEN");
            retido = Valor(q, "ADREMICMSRET");
            reducao = Valor(q, "REDUCAO");
            aliquota = Valor(q, "ALIQUOTA");
            motivo = int(Numero(q, "MOTREDADREM"));
            diferido = Valor(q, "ICMS_DIFERIDO");
            destino = Valor(q, "ALIQUOTA_DESTINO");
            mistura = Valor(q, "INDICE_MISTURA");
        }
    } else {
        U_KORVA::RetornaDadosCombustivelANP(v_aliquota_adrem_icms, v_indice_mistura, Numero(i, "CODIGO_MATERIAL"),
                                            n.FieldByName("DATA_ENTRADA").AsDateTime());
        aliquota = U_Geral::Exato(v_aliquota_adrem_icms);
        mistura = U_Geral::Exato(v_indice_mistura);
        reducao = Valor(i, "REDUCAO_ICMS");
        diferido = Valor(i, "ICMS_DIFERIDO");
        // The automatic rule has set the rate retained before.
        retido = vImpostoEntradaAutomatico ? Valor(i, "ADREMICMSRET") : aliquota;
        retencao = Valor(i, "ADREMICMSRETEN");
        motivo = int(Numero(i, "MOTREDADREM"));
        destino = Valor(i, "PERCENTUAL_DESTINO");
    }
    // 3
    ConfiguraTributacaoMonofasica(U_KORVA::ProdutoTributacaoMonofasica(
                                      "P", SequencialProdutoMaterial(Numero(i, "CODIGO_MATERIAL"))) == 1);
    // 4
    if (!MainEditando()) return;
    const auto todas = {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET",
                        "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF",
                        "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"};
    if (!U_KORVA::SituacaoTributariaMonofasica(cst)) {
        i.FieldByName("ICMS").SetValue(0);
        i.FieldByName("MOTREDADREM").SetValue(9);
        Zera(i, todas);
    } else if (cst2 == "02") {
        Poe(i, "ICMS", aliquota);
        i.FieldByName("MOTREDADREM").SetValue(9);
        Zera(i, todas);
    } else if (cst2 == "15") {
        Poe(i, "ICMS", U_Geral::Exato(Redonda((aliquota - Decimal::Divide(aliquota * reducao, kCem)).ToDouble(), 4)));
        Poe(i, "ADREMICMSRETEN", U_Geral::Exato(Redonda(retencao.ToDouble(), 4)));
        Poe(i, "REDUCAO_ICMS", reducao);
        i.FieldByName("MOTREDADREM").SetValue(motivo);
        Poe(i, "PERCENTUAL_INDICE_MISTURA", mistura);
        Poe(i, "PERCENTUAL_DESTINO", destino);
        Zera(i, {"QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF"});
    } else if (cst2 == "53") {
        Poe(i, "ICMS", aliquota);
        Poe(i, "REDUCAO_ICMS", reducao);
        Poe(i, "ICMS_DIFERIDO", diferido);
        i.FieldByName("MOTREDADREM").SetValue(9);
        Zera(i, todas);
    } else if (cst2 == "61") {
        i.FieldByName("ICMS").SetValue(0);
        Poe(i, "ADREMICMSRET", retido);
        i.FieldByName("MOTREDADREM").SetValue(9);
        Zera(i, {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "VICMSMONOOP", "VICMSMONODIF",
                 "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"});
    }
}

// ---- the monophasic computation ---------------------------------------------------------------------------

double TF_Nota_Entrada_Detalhe_Item_Novo::QuantidadeUnidadeTributavel(double CodigoMaterial) {
    const db::TDataSet& i = *MainTable;
    const std::string u = rtl::UpperCase(rtl::Trim(Texto(i, "CODIGO_UNIDADE_MEDIDA")));
    const std::string t =
        rtl::UpperCase(rtl::Trim(U_KORVA::RetornaUnidadeTributavel(SequencialProdutoMaterial(CodigoMaterial))));
    const Decimal q = Valor(i, "QUANTIDADE_UND");
    const bool positiva = Numero(i, "QUANTIDADE_UND") > 0;
    if (t == "TON" && u == "KG") return positiva ? Decimal::Divide(q, kMil).ToDouble() : 0;
    if (t == "G" && u == "KG") return positiva ? (q * kMil).ToDouble() : 0;
    if (t == "KG" && u == "MC") return positiva ? q.ToDouble() : 0;
    // Any other pair, the same unit included: the quantity as it stands
    // (the taxable quantity of an item already in the taxable unit).
    return q.ToDouble();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaICMSMonofasico() {
    db::TDataSet& i = *MainTable;
    // 1
    const std::string cst = Cst(i);
    if (!U_KORVA::SituacaoTributariaMonofasica(cst) || rtl::Trim(Texto(i, "CODIGO_MATERIAL")).empty()) return;
    const std::string s = Final(cst);
    const double material = Numero(i, "CODIGO_MATERIAL");
    // 2
    ConfiguraTributacaoMonofasica(U_KORVA::ProdutoTributacaoMonofasica("P", SequencialProdutoMaterial(material)) == 1);
    if (!MainEditando()) return;
    // 3
    const Decimal q = U_Geral::Exato(QuantidadeUnidadeTributavel(material));
    i.FieldByName("BASE_DIFERENCIAL_ALIQUOTA").SetValue(0);
    // The rate difference goes with its base: a monophasic item has none,
    // and its locked value field would keep an earlier one in the cost.
    i.FieldByName("VALOR_DIFERENCIAL_ALIQUOTA").SetValue(0);
    i.FieldByName("VALOR_ICMS_DESTACADO_NFE").SetValue(0);
    // 4
    auto R = [this](int casas, const Decimal& x) { return U_Geral::Exato(Redonda(x.ToDouble(), casas)); };
    const bool base = chkLiberadaBaseICMS->Checked(), valor = chkLiberadoICMS->Checked();
    if (s == "02") {
        if (!base) Poe(i, "BASE_CALCULO_ICMS", q);
        if (!valor) Poe(i, "VALOR_ICMS_NFE", R(2, Valor(i, "ICMS") * Valor(i, "BASE_CALCULO_ICMS")));
    } else if (s == "15") {
        const Decimal mistura = Decimal::Divide(Valor(i, "PERCENTUAL_INDICE_MISTURA"), kCem);
        if (!base) Poe(i, "BASE_CALCULO_ICMS", R(4, q - q * mistura));
        if (!valor) Poe(i, "VALOR_ICMS_NFE", R(2, Valor(i, "ICMS") * Valor(i, "BASE_CALCULO_ICMS")));
        const Decimal resto = Decimal::Of(int64_t(1)) - mistura;
        if (!CkB_Libera_qBCMonoReten->Checked())
            Poe(i, "QBCMONORETEN",
                  resto.IsZero() ? Decimal() : R(2, Decimal::Divide(mistura * Valor(i, "BASE_CALCULO_ICMS"), resto)));
        if (!CkB_LiberavICMSMonoReten->Checked())
            Poe(i, "VICMSMONORETEN", R(2, Valor(i, "ADREMICMSRETEN") * Valor(i, "QBCMONORETEN")));
        const double destino = Numero(i, "PERCENTUAL_DESTINO");
        if (destino > 0 && Gasolina(rtl::Trim(Texto(i, "CODIGO_PRODUTO_ANP"))) && !CkB_LiberavICMSMonoReten->Checked()) {
            // 0.5 and 50 both mean half.
            const Decimal d = destino > 2 ? kCem : Decimal::Of(int64_t(1));
            Poe(i, "VICMSMONORETEN",
                  R(2, Decimal::Divide(Valor(i, "PERCENTUAL_DESTINO"), d) * Valor(i, "VICMSMONORETEN")));
        }
    } else if (s == "53") {
        if (!base) Poe(i, "BASE_CALCULO_ICMS", q);
        const Decimal operacao = R(2, Valor(i, "ICMS") * Valor(i, "BASE_CALCULO_ICMS"));
        Poe(i, "VICMSMONOOP", operacao);
        const Decimal diferido = Numero(i, "ICMS_DIFERIDO") <= 0
                                     ? Decimal()
                                     : R(2, Decimal::Divide(operacao * Valor(i, "ICMS_DIFERIDO"), kCem));
        Poe(i, "VICMSMONODIF", diferido);
        if (!valor) Poe(i, "VALOR_ICMS_NFE", R(2, operacao - diferido));
    } else if (s == "61") {
        i.FieldByName("BASE_CALCULO_ICMS").SetValue(0);
        i.FieldByName("VALOR_ICMS_NFE").SetValue(0);
        if (!CkB_LiberaqBCMonoRet->Checked()) Poe(i, "QBCMONORET", q);
        if (!CkB_LiberavICMSMonoRet->Checked())
            Poe(i, "VICMSMONORET", R(2, Valor(i, "ADREMICMSRET") * Valor(i, "QBCMONORET")));
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaValorFCP(db::TField& ValorFCP, double Base, double Aliquota) {
    ValorFCP.SetAsFloat(
        Redonda(Decimal::Divide(U_Geral::Exato(Base) * U_Geral::Exato(Aliquota), kCem).ToDouble(), 2));
}

// ---- the FCP and monophasic edits ---------------------------------------------------------------------------

namespace {

enum class Acao { fcp, fcpRetido, calcula, destino, nada };

struct Campo {
    vcl::TDBEdit* TF_Nota_Entrada_Detalhe_Item_Novo::*edit;
    const char* coluna;
    rtl::Variant TF_Nota_Entrada_Detalhe_Item_Novo::*old;
    rtl::Variant TF_Nota_Entrada_Detalhe_Item_Novo::*novo;
    Acao acao;
};

using T = TF_Nota_Entrada_Detalhe_Item_Novo;
const Campo kCampos[] = {
    {&T::Edt_BaseFCPST, "BASE_CALCULO_FCP_ST", &T::Base_FCP_ST_Old, &T::Base_FCP_ST_New, Acao::fcp},
    {&T::Edt_AliquotaFCPST, "ALIQUOTA_CALCULO_FCP_ST", &T::Aliq_FCP_ST_Old, &T::Aliq_FCP_ST_New, Acao::fcp},
    {&T::Edt_BaseFCPSTRet, "BASE_CALCULO_FCP_ST_RET", &T::Base_FCP_ST_Ret_Old, &T::Base_FCP_ST_Ret_New,
     Acao::fcpRetido},
    {&T::Edt_AliquotaFCPSTRet, "ALIQUOTA_CALCULO_FCP_ST_RET", &T::Aliq_FCP_ST_Ret_Old, &T::Aliq_FCP_ST_Ret_New,
     Acao::fcpRetido},
    {&T::BEdt_qBCMonoReten, "QBCMONORETEN", &T::qBCMonoReten_Old, &T::qBCMonoReten_New, Acao::calcula},
    {&T::BEdt_adRemICMSReten, "ADREMICMSRETEN", &T::adRemICMSReten_Old, &T::adRemICMSReten_New, Acao::calcula},
    {&T::Edt_vICMSMonoReten, "VICMSMONORETEN", &T::vICMSMonoReten_Old, &T::vICMSMonoReten_New, Acao::nada},
    {&T::Edt_PercentualDestino, "PERCENTUAL_DESTINO", &T::PercentualDestino_Old, &T::PercentualDestino_New,
     Acao::destino},
    {&T::Edt_qBCMonoRet, "QBCMONORET", &T::qBCMonoRet_Old, &T::qBCMonoRet_New, Acao::calcula},
    {&T::Edt_adRemICMSRet, "ADREMICMSRET", &T::adRemICMSRet_Old, &T::adRemICMSRet_New, Acao::calcula},
    {&T::Edt_vICMSMonoRet, "VICMSMONORET", &T::vICMSMonoRet_Old, &T::vICMSMonoRet_New, Acao::nada},
};

const Campo* CampoDe(const T& t, rtl::TObject* Sender) {
    for (const Campo& c : kCampos)
        if (static_cast<rtl::TObject*>(t.*c.edit) == Sender) return &c;
    return nullptr;
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::CampoMonofasicoEnter(rtl::TObject* Sender) {
    if (const Campo* c = CampoDe(*this, Sender)) LembraValor(c->coluna, this->*c->old);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CampoMonofasicoExit(rtl::TObject* Sender) {
    const Campo* c = CampoDe(*this, Sender);
    if (!c) return;
    db::TDataSet& i = *MainTable;
    this->*c->novo = ValorOuZero(i, c->coluna);
    const bool mudou = !Iguais(this->*c->old, this->*c->novo);
    switch (c->acao) {
        // The FCP value follows its base and rate at every exit.
        case Acao::fcp:
            if (MainEditando())
                CalculaValorFCP(i.FieldByName("VALOR_FCP_ST"), Numero(i, "BASE_CALCULO_FCP_ST"),
                                Numero(i, "ALIQUOTA_CALCULO_FCP_ST"));
            break;
        case Acao::fcpRetido:
            if (MainEditando())
                CalculaValorFCP(i.FieldByName("VALOR_FCP_ST_RET"), Numero(i, "BASE_CALCULO_FCP_ST_RET"),
                                Numero(i, "ALIQUOTA_CALCULO_FCP_ST_RET"));
            break;
        case Acao::calcula:
            if (mudou) CalculaICMSMonofasico();
            break;
        case Acao::destino:
            if (mudou) {
                AplicaTributacaoMonofasica();
                CalculaICMSMonofasico();
            }
            break;
        case Acao::nada:
            break;
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CkB_Libera_qBCMonoRetenClick(rtl::TObject* Sender) {
    auto* caixa = dynamic_cast<vcl::TDBCheckBox*>(Sender);
    if (!caixa || !MainEditando()) return;
    db::TDataSet& i = *MainTable;
    const int v = caixa->Checked() ? 1 : 0;
    db::TField& coluna = i.FieldByName(caixa->DataField());
    if (coluna.IsNull() || coluna.AsInteger() != v) coluna.SetValue(v);
    if (Cst(i).empty()) return;
    vcl::TDBEdit* edit = caixa == CkB_Libera_qBCMonoReten    ? BEdt_qBCMonoReten
                         : caixa == CkB_LiberavICMSMonoReten ? Edt_vICMSMonoReten
                         : caixa == CkB_LiberaqBCMonoRet     ? Edt_qBCMonoRet
                                                             : Edt_vICMSMonoRet;
    // The released figure is typed: its edit opens with the box.
    edit->ReadOnly = false;
    edit->SetEnabled(caixa->Checked());
    U_NotaEntradaRotinas::liberaCampoImposto(*edit, caixa);
    if (caixa->Checked()) Foca(edit);
    if (ActiveControl() == caixa) CalculaICMSMonofasico();
}
