#include "inbound/taxrules/U_NotaEntradaRotinas.h"

#include <initializer_list>
#include <string>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/detail/Consulta.h"
#include "oraemu/Decimal.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace U_NotaEntradaRotinas {

using foundation_detail::Consulta;

namespace {

double Numero(const db::TField& f) { return f.IsNull() ? 0.0 : f.AsFloat(); }

// The value of an edit is the value of the item column it is bound to.
double Valor(vcl::TDBEdit& e) {
    db::TField* f = e.Field();
    return f ? Numero(*f) : 0.0;
}
void Zera(vcl::TDBEdit& e) {
    if (db::TField* f = e.Field()) f->SetAsFloat(0);
}

void Habilita(vcl::TDBEdit& e, bool habilitado) {
    e.Color = habilitado ? vcl::clWindow : vcl::clMenu;
    e.SetEnabled(habilitado);
}

// A value edit as its liberation box leaves it: typed (writable, light
// yellow) or computed (read-only, button face with grey text).
void MostraLiberado(vcl::TDBEdit& e, bool liberado) {
    e.Color = liberado ? kCorLiberado : kCorBloqueado;
    e.Font.Color = liberado ? kFonteLiberado : kFonteBloqueado;
    e.ReadOnly = !liberado;
}

// Clears a liberation box, and the item column it stands for while the item
// is being edited, so that the row no longer says the amount is typed.
void Desmarca(vcl::TDBCheckBox& c) {
    c.SetChecked(false);
    db::TField* f = c.Field();
    if (!f || !f->DataSet()) return;
    const db::TDataSetState st = f->DataSet()->State();
    if (st != db::dsEdit && st != db::dsInsert) return;
    if (f->DataType() == db::ftBoolean) {
        if (f->IsNull() || f->AsBoolean()) f->SetAsBoolean(false);
        return;
    }
    const std::string desmarcado = c.ValueUnchecked.substr(0, c.ValueUnchecked.find(';'));
    if (f->IsNull() || f->Text() != desmarcado) f->SetText(desmarcado);
}

// Enables the box, or disables and clears it.
void HabilitaCaixa(vcl::TDBCheckBox& c, bool habilitada) {
    c.SetEnabled(habilitada);
    if (!habilitada) Desmarca(c);
}

void Erro(std::string_view texto) { vcl::MessageDlg(texto, vcl::mtError, {vcl::mbOK}, 0); }

// A number written as text (a key the screens keep as text), 0 when it is not one.
double NumeroDoTexto(std::string_view texto) {
    double v = 0;
    return rtl::TryStrToFloat(rtl::Trim(texto), v) ? v : 0.0;
}

// The tax situation of an IPI or PIS/COFINS code.
struct SituacaoTributaria {
    bool Existe = false;
    std::string Operacao;
    double TipoTributacao = 0;
    double AliquotaZero = 0;
};

SituacaoTributaria LeSituacao(std::string_view tabela, std::string_view chave, std::string_view codigo) {
    Consulta q;
    q.Linha("select operacao, codigo_tipo_tributacao, nvl(tributado_aliquota_zero, 0) tributado_aliquota_zero ")
        .Linha("  from " + std::string(tabela) + " ")
        .Linha(" where " + std::string(chave) + " = :" + std::string(chave) + " ");
    q.ParamByName(chave).SetAsString(codigo);
    q.Open();
    SituacaoTributaria s;
    if (q.IsEmpty()) return s;
    s.Existe = true;
    s.Operacao = q.FieldByName("operacao").AsString();
    s.TipoTributacao = Numero(q.FieldByName("codigo_tipo_tributacao"));
    s.AliquotaZero = Numero(q.FieldByName("tributado_aliquota_zero"));
    return s;
}

// The credit (base or type) allowed for a CFOP, as the lookup of the item
// screen lists it.
bool ValidaCreditoCFOP(vcl::TFieldBinding& descricao, double cfop, double credito, std::string_view tabela,
                       std::string_view tabelaCFOP, std::string_view chaveCFOP, std::string_view mensagem) {
    Consulta q;
    q.Linha("SELECT /*PRG #1757*/ t.codigo_credito \"Código\", t.descricao \"Descrição\" ")
        .Linha("  FROM " + std::string(tabela) + " t, " + std::string(tabelaCFOP) + " tc ")
        .Linha(" WHERE t.codigo_credito = tc." + std::string(chaveCFOP) + " ")
        .Linha("   AND tc.codigo_natureza_operacao = :codigo_natureza_operacao ")
        .Linha("   AND t.codigo_credito = :codigo_credito ")
        .Linha(" ORDER BY t.codigo_credito ");
    q.ParamByName("codigo_natureza_operacao").SetAsFloat(cfop);
    q.ParamByName("codigo_credito").SetAsFloat(credito);
    q.Open();
    db::TField* campo = descricao.Field();
    if (q.IsEmpty()) {
        if (campo) campo->SetAsString("");
        Erro(std::string(mensagem) + rtl::FloatToStr(cfop) + "! ");
        return false;
    }
    if (campo) campo->SetAsString(q.Fields(1).AsString());
    return true;
}

oraemu::Decimal D(double v) { return U_Geral::Exato(v); }

}  // namespace

bool liberaCampoImposto(vcl::TDBEdit& Edit, vcl::TDBCheckBox* Liberacao) {
    if (!Liberacao) return true;
    MostraLiberado(Edit, Liberacao->Checked());
    return true;
}

bool liberaValorISS(vcl::TDBEdit& EditBase, vcl::TDBEdit& EditAliquota, vcl::TDBEdit& EditValor,
                    vcl::TDBCheckBox* Liberacao) {
    if (!Liberacao) return true;
    const bool temISS = Valor(EditBase) > 0 && Valor(EditAliquota) > 0;
    HabilitaCaixa(*Liberacao, temISS);
    MostraLiberado(EditValor, temISS && Liberacao->Checked());
    return true;
}

bool validaSituacaoTributariaICMS(std::string_view CodigoSituacaoTributaria, bool Valida, vcl::TDBEdit& EditAliquota,
                                  vcl::TDBEdit& EditValor, vcl::TDBCheckBox* Liberacao,
                                  std::string_view CategoriaEntrada, double PossuiRegimeEspecial,
                                  double TransferenciaICMS) {
    bool resultado = true;
    double ressarcimentoST = 0;
    {
        Consulta q;
        q.Linha("select ressarcimento_st from korva_mat.categoria_nota_entrada ")
            .Linha(" where sequencial_categoria_entrada = :sequencial_categoria_entrada");
        q.ParamByName("sequencial_categoria_entrada").SetAsFloat(NumeroDoTexto(CategoriaEntrada));
        q.Open();
        if (!q.IsEmpty()) ressarcimentoST = Numero(q.FieldByName("ressarcimento_st"));
    }

    double tipo = 0, diferimento = 0;
    {
        Consulta q;
        q.Linha("select codigo_tipo_tributacao, diferimento, codigo_tipo_diferimento ")
            .Linha("  from korva_fis.situacao_tributaria ")
            .Linha(" where codigo_situacao_tributaria = :CODIGO_SITUACAO_TRIBUTARIA ");
        q.ParamByName("CODIGO_SITUACAO_TRIBUTARIA").SetAsString(CodigoSituacaoTributaria);
        q.Open();
        if (q.IsEmpty()) {
            Erro("Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!");
            return false;
        }
        tipo = Numero(q.FieldByName("codigo_tipo_tributacao"));
        diferimento = Numero(q.FieldByName("diferimento"));
    }

    // An ST refund category takes items whose own ICMS may be zero.
    if (ressarcimentoST == 0 && tipo == 1) {
        if (Valor(EditAliquota) <= 0 && Valida) {
            Erro("A alíquota de ICMS deve ser maior que zero. Por favor verifique!");
            resultado = false;
        } else if (Valor(EditValor) <= 0 && Valida && diferimento == 0) {
            Erro("O valor de ICMS deve ser maior que zero. Por favor verifique!");
            resultado = false;
        }
    }

    // A transfer or special-regime invoice keeps the rate of a CST "090",
    // whose ICMS is charged though the CST is not a taxed one.
    const bool cst090 = CodigoSituacaoTributaria == "090";
    const bool regime = TransferenciaICMS == 1 || PossuiRegimeEspecial == 1;
    const bool bloqueia = tipo != 1 && ((!Valida && TransferenciaICMS == 0 && PossuiRegimeEspecial == 0) ||
                                        (regime && !cst090));
    if (bloqueia) {
        Habilita(EditAliquota, false);
        Zera(EditAliquota);
        Zera(EditValor);
    } else {
        Habilita(EditAliquota, true);
    }

    if (Liberacao) {
        HabilitaCaixa(*Liberacao, !(tipo != 1 && (!regime || !cst090)));
        const bool tributado = tipo == 1 || (cst090 && regime);
        EditValor.Color = Liberacao->Checked() && tributado ? kCorLiberado : kCorBloqueado;
        EditValor.Font.Color = Liberacao->Checked() && tributado ? kFonteLiberado : kFonteBloqueado;
        // Typed only while the box is ticked.
        EditValor.ReadOnly = !Liberacao->Checked();
    }
    return resultado;
}

bool validaSituacaoTributariaIPI(std::string_view CodigoSituacaoIPI, bool Valida, vcl::TDBEdit& EditAliquota,
                                 vcl::TDBCheckBox* Liberacao, vcl::TDBEdit& EditValor) {
    const SituacaoTributaria s =
        LeSituacao("korva_fis.situacao_tributaria_ipi", "CODIGO_SITUACAO_IPI", CodigoSituacaoIPI);
    if (!s.Existe) {
        Erro("Código Situação Tributária de IPI não cadastrado. Por Favor verifique!");
        return false;
    }
    if (s.Operacao != "E") {
        Erro("Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!");
        return false;
    }
    if (s.TipoTributacao == 1 && s.AliquotaZero == 0 && Valida) {
        if (Valor(EditAliquota) <= 0) {
            Erro("A alíquota de IPI deve ser maior que zero. Por favor verifique!");
            return false;
        }
        if (Valor(EditValor) <= 0) {
            Erro("O valor de IPI deve ser maior que zero. Por favor verifique!");
            return false;
        }
    }
    if ((s.TipoTributacao == 1 && s.AliquotaZero != 1) || Valida) {
        Habilita(EditAliquota, true);
    } else {
        Habilita(EditAliquota, false);
        Zera(EditAliquota);
        Zera(EditValor);
    }
    if (Liberacao) {
        HabilitaCaixa(*Liberacao, s.TipoTributacao == 1);
        MostraLiberado(EditValor, Liberacao->Checked() && s.TipoTributacao == 1);
    }
    return true;
}

bool validaSituacaoTributariaPisCofins(std::string_view CodigoSituacaoPisCofins, bool Valida,
                                       vcl::TDBEdit& EditAliquotaPis, vcl::TDBCheckBox* LiberacaoCofins,
                                       vcl::TDBCheckBox* LiberacaoPis, vcl::TDBEdit& EditValorCofins,
                                       vcl::TDBEdit& EditAliquotaCofins, vcl::TDBEdit& EditValorPis) {
    const SituacaoTributaria s = LeSituacao("korva_fis.situacao_tributaria_pis_cofins", "CODIGO_SITUACAO_PIS_COFINS",
                                            CodigoSituacaoPisCofins);
    if (!s.Existe) {
        Erro("Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!");
        return false;
    }
    const double tipo = s.TipoTributacao;
    bool resultado = true;
    if (s.Operacao != "E") {
        Erro("Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor verifique!");
        resultado = false;
    } else if (tipo == 1 && s.AliquotaZero == 0 && Valida &&
               (Valor(EditAliquotaPis) <= 0 || Valor(EditAliquotaCofins) <= 0)) {
        Erro("A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!");
        resultado = false;
    } else if (tipo == 1 && s.AliquotaZero == 0 && Valida &&
               (Valor(EditValorPis) <= 0 || Valor(EditValorCofins) <= 0)) {
        Erro("O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!");
        resultado = false;
    } else {
        vcl::TDBEdit* edits[] = {&EditAliquotaPis, &EditValorPis, &EditAliquotaCofins, &EditValorCofins};
        if (tipo == 2 || s.AliquotaZero == 1) {
            // Not due: nothing to type, nothing to credit.
            for (vcl::TDBEdit* e : edits) {
                Habilita(*e, false);
                Zera(*e);
            }
        } else if (tipo == 1 || tipo == 3) {
            for (vcl::TDBEdit* e : edits) Habilita(*e, true);
        } else {
            resultado = false;
        }
    }
    const bool devido = tipo == 1 || tipo == 3;
    for (auto [caixa, valor] : {std::pair{LiberacaoPis, &EditValorPis}, std::pair{LiberacaoCofins, &EditValorCofins}}) {
        if (!caixa) continue;
        HabilitaCaixa(*caixa, devido);
        MostraLiberado(*valor, caixa->Checked() && devido);
    }
    return resultado;
}

bool validaNaturezaOperacaoEntrada(double CodigoNaturezaOperacao) {
    Consulta q;
    q.Linha("SELECT n.codigo_natureza_operacao, n.operacao ")
        .Linha("  FROM korva_mat.natureza_operacao n ")
        .Linha(" WHERE n.codigo_natureza_operacao = :codigo_natureza_operacao ");
    q.ParamByName("codigo_natureza_operacao").SetAsFloat(CodigoNaturezaOperacao);
    q.Open();
    if (q.IsEmpty()) {
        Erro("É necessário informar um CFOP válido! Por favor verifique!");
        return false;
    }
    if (q.FieldByName("operacao").AsString() != "E") {
        Erro("O CFOP informado não é de Entrada! Por favor, verifique! ");
        return false;
    }
    return true;
}

bool validaTipoCreditoPisCofins(vcl::TFieldBinding& Descricao, double CodigoNaturezaOperacao, double TipoCredito) {
    return ValidaCreditoCFOP(Descricao, CodigoNaturezaOperacao, TipoCredito, "korva_fis.tipo_credito_pis_cofins",
                             "korva_fis.tipo_credito_cfop", "codigo_tipo_credito",
                             "Tipo de Crédito não permitido para o CFOP ");
}

bool validaBaseCreditoPisCofins(vcl::TFieldBinding& Descricao, double CodigoNaturezaOperacao, double BaseCredito) {
    return ValidaCreditoCFOP(Descricao, CodigoNaturezaOperacao, BaseCredito, "korva_fis.base_credito_pis_cofins",
                             "korva_fis.base_credito_cfop", "codigo_base_credito",
                             "Base de Crédito não permitido para o CFOP ");
}

bool validaPessoaFisicaPisCofins(std::string_view CodigoSituacaoPisCofins, double CodigoFornecedor) {
    Consulta q;
    q.Linha(" SELECT e.tipo_entidade ")
        .Linha("       ,stpc.permite_pessoa_fisica ")
        .Linha("   FROM korva_ven.entidade e ")
        .Linha("       ,korva_mat.fornecedor f ")
        .Linha("       ,korva_fis.situacao_tributaria_pis_cofins stpc ")
        .Linha("  WHERE f.id_entidade = e.id_entidade ")
        .Linha("    AND f.codigo_fornecedor = :codigo_fornecedor ")
        .Linha("    AND stpc.codigo_situacao_pis_cofins = :codigo_situacao_pis_cofins ");
    q.ParamByName("codigo_fornecedor").SetAsFloat(CodigoFornecedor);
    q.ParamByName("codigo_situacao_pis_cofins").SetAsString(CodigoSituacaoPisCofins);
    q.Open();
    if (q.IsEmpty()) return true;
    if (q.FieldByName("tipo_entidade").AsString() != "F" || Numero(q.FieldByName("permite_pessoa_fisica")) != 0)
        return true;
    vcl::Application->MessageBox("Situação Tributária " + std::string(CodigoSituacaoPisCofins) +
                                     " de Pis/Cofins não permitida para pessoa física!\r"
                                     "Verifique o parâmetro \"Permite Lançamento para Pessoa Fisica\" no cadastro de "
                                     "Situação Tributária de Pis/Cofins.",
                                 "..:: Atenção ::..", vcl::MB_OK | vcl::MB_ICONWARNING);
    return false;
}

void calculaValorDesoneracao(rtl::Currency& ValorICMS, rtl::Currency& ValorDesonerado, double BaseICMS,
                             double AliquotaICMS, double AliquotaDesoneracao) {
    const oraemu::Decimal base = D(BaseICMS), aliquota = D(AliquotaICMS);
    const oraemu::Decimal desonerada = base - U_Geral::Percentual(base, D(AliquotaDesoneracao));
    const oraemu::Decimal icms = U_Geral::Percentual(desonerada, aliquota);
    ValorICMS = U_Geral::Moeda(icms.RoundHalfEven(2));
    // The desonerated share is taken from the unrounded ICMS.
    ValorDesonerado = U_Geral::Moeda((U_Geral::Percentual(base, aliquota) - icms).RoundHalfEven(2));
}

std::string retornaFormaCalculoDifal(std::string_view CodigoSituacaoTributaria, std::string_view UFOrigem,
                                     std::string_view UFDestino, double CodigoFornecedor, double CodigoMaterial,
                                     double SequencialCategoriaEntrada, double NaturezaEstabelecimento,
                                     double EnquadramentoEstabelecimento, double IdClassificacaoFiscal,
                                     double CodigoNaturezaOperacao, rtl::TDateTime DataEntrada) {
    std::string regras = "N";
    {
        Consulta q;
        q.Linha("select case when inicio_imposto_entrada_auto is not null ")
            .Linha("             and nvl(ativa_nota_entrada_unificada, 0) > 0 then 'S' else 'N' end imposto_entrada_auto ")
            .Linha("  from korva.config_korva ");
        q.Open();
        if (!q.IsEmpty()) regras = q.FieldByName("imposto_entrada_auto").AsString();
    }

    Consulta q;
    q.Linha("select forma_calculo_difal from ( ")
        .Linha("select p.difal_forma_calculo forma_calculo_difal, ")
        .Linha("       case when nvl(p.natureza_estabelecimento, 0) <> 0 and nvl(p.enquadramento_estabelecimento, 0) <> 0 ")
        .Linha("                 and nvl(p.id_classificacao_fiscal, 0) <> 0 then 0 ")
        .Linha("            when nvl(p.natureza_estabelecimento, 0) <> 0 and nvl(p.enquadramento_estabelecimento, 0) <> 0 then 1 ")
        .Linha("            when nvl(p.natureza_estabelecimento, 0) <> 0 and nvl(p.id_classificacao_fiscal, 0) <> 0 then 2 ")
        .Linha("            when nvl(p.enquadramento_estabelecimento, 0) <> 0 and nvl(p.id_classificacao_fiscal, 0) <> 0 then 3 ")
        .Linha("            when nvl(p.natureza_estabelecimento, 0) <> 0 then 4 ")
        .Linha("            when nvl(p.id_classificacao_fiscal, 0) <> 0 then 5 ")
        .Linha("            when nvl(p.enquadramento_estabelecimento, 0) <> 0 then 6 ")
        .Linha("            else 7 end ordem ")
        .Linha("  from korva_fis.parametro_imp_ent_icms p ")
        .Linha(" where :imposto_entrada_auto = 'S' ")
        .Linha("   and p.sequencial_categoria_entrada = :sequencial_categoria_entrada ")
        .Linha("   and p.uf_origem = :uf_origem ")
        .Linha("   and p.uf_destino = :uf_destino ")
        .Linha("   and (trunc(:data_entrada) >= trunc(nvl(p.data_inicial, sysdate)) or (p.data_inicial is null)) ")
        .Linha("   and (trunc(:data_entrada) <= trunc(nvl(p.data_final, sysdate))  or (p.data_final is null)) ")
        .Linha("   and (nvl(p.natureza_estabelecimento, 0) = 0 or nvl(:natureza_estabelecimento, 0) = 0 ")
        .Linha("        or p.natureza_estabelecimento = :natureza_estabelecimento) ")
        .Linha("   and (nvl(p.enquadramento_estabelecimento, 0) = 0 or nvl(:enquadramento_estabelecimento, 0) = 0 ")
        .Linha("        or p.enquadramento_estabelecimento = :enquadramento_estabelecimento) ")
        .Linha("   and (nvl(p.id_classificacao_fiscal, 0) = 0 or nvl(:id_classificacao_fiscal, 0) = 0 ")
        .Linha("        or p.id_classificacao_fiscal = :id_classificacao_fiscal) ")
        .Linha("   and (nvl(p.codigo_natureza_operacao, 0) = 0 or nvl(:codigo_natureza_operacao, 0) = 0 ")
        .Linha("        or p.codigo_natureza_operacao = :codigo_natureza_operacao) ")
        .Linha("   and (nvl(p.codigo_situacao_tributaria, '0') = '0' or nvl(:codigo_situacao_tributaria, '0') = '0' ")
        .Linha("        or p.codigo_situacao_tributaria = :codigo_situacao_tributaria) ")
        .Linha("union all ")
        .Linha("select cf.forma_calculo_difal, 9 ordem ")
        .Linha("  from korva_mat.material m, korva_fis.classificacao_fiscal cf ")
        .Linha(" where cf.id_classificacao_fiscal = m.id_classificacao_fiscal ")
        .Linha("   and m.codigo_material = :codigo_material ")
        .Linha("   and nvl(cf.possui_excecao_regra_difal, 0) = 1 ")
        .Linha("union all ")
        .Linha("select f.forma_calculo_difal, 10 ordem ")
        .Linha("  from korva_mat.fornecedor f ")
        .Linha(" where f.codigo_fornecedor = :codigo_fornecedor ")
        .Linha(" order by ordem ")
        .Linha(") where rownum <= 1 ");
    q.ParamByName("imposto_entrada_auto").SetAsString(regras);
    q.ParamByName("sequencial_categoria_entrada").SetAsFloat(SequencialCategoriaEntrada);
    q.ParamByName("uf_origem").SetAsString(UFOrigem);
    q.ParamByName("uf_destino").SetAsString(UFDestino);
    q.ParamByName("data_entrada").SetAsDate(rtl::DateOf(DataEntrada));
    q.ParamByName("natureza_estabelecimento").SetAsFloat(NaturezaEstabelecimento);
    q.ParamByName("enquadramento_estabelecimento").SetAsFloat(EnquadramentoEstabelecimento);
    q.ParamByName("id_classificacao_fiscal").SetAsFloat(IdClassificacaoFiscal);
    q.ParamByName("codigo_natureza_operacao").SetAsFloat(CodigoNaturezaOperacao);
    q.ParamByName("codigo_situacao_tributaria").SetAsString(CodigoSituacaoTributaria);
    // Bound as the number it is: the text column is read as a number, so a
    // code stored with leading zeros ('0123') is still material 123.
    q.ParamByName("codigo_material").SetAsFloat(CodigoMaterial);
    q.ParamByName("codigo_fornecedor").SetAsFloat(CodigoFornecedor);
    q.Open();
    if (q.IsEmpty()) return "U";
    return q.FieldByName("forma_calculo_difal").AsString();
}

double calculaDiferencaAliquota(double Aliquota, double AliquotaOrigem) {
    Consulta q;
    q.Linha("SELECT  ABS(NVL(:ALIQUOTA_ICMS,0) - NVL(:ALIQUOTA_ICMS_ORIGEM,0))DIFERENCIAL_ALIQUOTA ")
        .Linha("  FROM KORVA.DUAL ");
    q.ParamByName("ALIQUOTA_ICMS").SetAsFloat(Aliquota);
    q.ParamByName("ALIQUOTA_ICMS_ORIGEM").SetAsFloat(AliquotaOrigem);
    q.Open();
    return q.IsEmpty() ? 0.0 : Numero(q.FieldByName("DIFERENCIAL_ALIQUOTA"));
}

namespace {
// The amount a DIFAL function of KORVA_MAT.PKG_ITEM_ENTRADA answers for its
// arguments, in order (0 for no answer).
struct Argumento {
    const char* Nome;
    rtl::Variant Valor;
};
rtl::Currency FuncaoDifal(std::string_view funcao, std::string_view coluna, std::initializer_list<Argumento> args) {
    Consulta q;
    std::string lista;
    for (const Argumento& a : args) lista += (lista.empty() ? ":" : ", :") + std::string(a.Nome);
    q.Linha("SELECT KORVA_MAT.PKG_ITEM_ENTRADA." + std::string(funcao) + "(" + lista + ") " + std::string(coluna) + " ")
        .Linha("  FROM KORVA.DUAL ");
    for (const Argumento& a : args) q.ParamByName(a.Nome).SetAsVariant(a.Valor);
    q.Open();
    if (q.IsEmpty()) return {};
    const rtl::Variant v = q.FieldByName(coluna).Value();
    return v.IsNullOrEmpty() ? rtl::Currency() : U_Geral::Moeda(D(v.AsFloat()));
}
}  // namespace

rtl::Currency calculaBaseDifAliquota(std::string_view FormaCalculoDifal, double ValorMercadoria,
                                     double DiferencialAliquota, double AliquotaEstadoOrigem,
                                     double AliquotaICMSInterno, double LiberaBaseDifAliquota,
                                     double BaseDiferencialAliquota) {
    return FuncaoDifal("CALCULA_BASE_DIF_ALIQUOTA", "BASE_DIFERENCIAL_ALIQUOTA",
                       {{"p_forma_calculo_difal", std::string(FormaCalculoDifal)},
                        {"p_valor_mercadoria", ValorMercadoria},
                        {"p_diferencial_aliquota", DiferencialAliquota},
                        {"p_aliquota_estado_origem", AliquotaEstadoOrigem},
                        {"p_aliquota_icms_interno", AliquotaICMSInterno},
                        {"p_libera_base_dif_aliquota", LiberaBaseDifAliquota},
                        {"p_base_diferencial_aliquota", BaseDiferencialAliquota}});
}

rtl::Currency calculaValorDifAliquota(std::string_view FormaCalculoDifal, double ValorMercadoria,
                                      double BaseDiferencialAliquota, double DiferencialAliquota,
                                      double AliquotaICMSInterno, double AliquotaEstadoOrigem) {
    return FuncaoDifal("CALCULA_VALOR_DIF_ALIQUOTA", "VALOR_DIFERENCIAL_ALIQUOTA",
                       {{"p_forma_calculo_difal", std::string(FormaCalculoDifal)},
                        {"p_valor_mercadoria", ValorMercadoria},
                        {"p_base_diferencial_aliquota", BaseDiferencialAliquota},
                        {"p_diferencial_aliquota", DiferencialAliquota},
                        {"p_aliquota_icms_interno", AliquotaICMSInterno},
                        {"p_aliquota_estado_origem", AliquotaEstadoOrigem}});
}

void calculaDifAliquota(std::string_view FormaCalculoDifal, rtl::Currency& ValorDifAliquota,
                        rtl::Currency& BaseDifAliquota, double ValorMercadoria, double DiferencialAliquota,
                        double AliquotaEstadoOrigem, double AliquotaICMSInterno, double LiberaBaseDifAliquota,
                        double BaseDigitada) {
    ValorDifAliquota = {};
    BaseDifAliquota = {};
    BaseDifAliquota = calculaBaseDifAliquota(FormaCalculoDifal, ValorMercadoria, DiferencialAliquota,
                                             AliquotaEstadoOrigem, AliquotaICMSInterno, LiberaBaseDifAliquota,
                                             BaseDigitada);
    ValorDifAliquota = calculaValorDifAliquota(FormaCalculoDifal, ValorMercadoria, BaseDifAliquota.ToDouble(),
                                               DiferencialAliquota, AliquotaICMSInterno, AliquotaEstadoOrigem);
}

}  // namespace U_NotaEntradaRotinas
