// The NF-e text generator: each document kind's note, item and reference
// queries, the fields of the text records taken from their rows, the extra
// text, and the run of gerarNFe (stored copies, batch file, missing notes,
// the web emitter's conference print and page).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "billing/U_NFe.h"
#include "billing/U_NFe_Msg.h"
#include "billing/U_ProdutoraSif.h"
#include "billing/U_nota_faturada.h"
#include "billing/U_nota_faturada_Impressao.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "edoc/AccessKey.h"
#include "edoc/Impressao.h"
#include "foundation/FoneNFe.h"
#include "foundation/NumeroComPonto.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Preview.h"
#include "report/Pipeline.h"
#include "report/Colunas.h"
#include "report/Roles.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

TF_NFe* F_NFe = nullptr;

namespace U_NFe {

namespace {

// ---- values as the text file writes them -----------------------------------------------

std::string Texto(db::TDataSet& q, const char* campo) {
    const auto& f = q.FieldByName(campo);
    return f.IsNull() ? std::string() : f.AsString();
}
double Numero(db::TDataSet& q, const char* campo) {
    const auto& f = q.FieldByName(campo);
    return f.IsNull() ? 0.0 : f.AsFloat();
}
bool Nulo(db::TDataSet& q, const char* campo) { return q.FieldByName(campo).IsNull(); }

// A number with a point and a fixed number of decimals, rounded half away
// from zero on the decimal digits (0.005 gives 0.01).
std::string Decimal(double v, int casas) {
    const double escala = std::pow(10.0, casas);
    long long n = std::llround(v * escala + (v >= 0 ? 1e-7 : -1e-7));
    const bool negativo = n < 0;
    if (negativo) n = -n;
    const long long p = static_cast<long long>(escala);
    std::string r = std::to_string(n / p);
    if (casas > 0) {
        std::string d = std::to_string(n % p);
        r += "." + std::string(static_cast<size_t>(casas) - d.size(), '0') + d;
    }
    return negativo ? "-" + r : r;
}
// Money is rounded half away from zero on the exact decimal: computed with
// the engine's decimal, a half cent is a half cent however it was reached.
double Arredonda(const oraemu::Decimal& v, int casas) { return v.Round(casas).ToDouble(); }
double Arredonda(double v, int casas) { return Arredonda(U_Geral::Exato(v), casas); }
oraemu::Decimal Exato(double v) { return U_Geral::Exato(v); }
// v less p percent of it.
oraemu::Decimal Menos(double v, double p) { return Exato(v) - U_Geral::Percentual(Exato(v), Exato(p)); }
std::string Inteiro(double v) { return std::to_string(std::llround(v)); }
// The CFOP of an operation nature: its four whole digits (a nature such as
// 5101.5 is a variant of CFOP 5101).
std::string Cfop(double natureza) { return std::to_string(static_cast<long long>(std::trunc(natureza))); }
// Money in the observations: "1.234,56".
std::string Dinheiro(double v) { return rtl::FormatFloat("#,##0.00", Arredonda(v, 2)); }

std::string Digitos(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}
std::string ZerosEsquerda(const std::string& s, size_t n) {
    return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}
std::string SemCaracteres(std::string s, std::string_view fora) {
    s.erase(std::remove_if(s.begin(), s.end(), [&](char c) { return fora.find(c) != std::string_view::npos; }),
            s.end());
    return s;
}
std::string SemQuebras(const std::string& s) { return SemCaracteres(s, "\r\n"); }

// The phone's digits without the trunk prefix's leading zero, at most the
// last 11: "(044) 3222-1000" gives 4432221000, and an area code with a
// nine-digit mobile keeps all its 11 digits. Fewer digits than the NF-e's
// phone takes give none: the phone is optional, and a shorter one gets the
// note refused by the schema.
std::string Fone(std::string_view fone) {
    std::string d = Digitos(fone);
    d.erase(0, std::min(d.find_first_not_of('0'), d.size()));
    if (d.size() < static_cast<size_t>(foundation::kFoneMinimoNFe)) return {};
    return d.size() > 11 ? d.substr(d.size() - 11) : d;
}

// Each word with its first letter in capitals, the rest in small letters.
std::string IniciaisMaiusculas(std::string_view s) {
    std::string r;
    std::string palavra;
    auto fecha = [&] {
        if (!palavra.empty())
            r += rtl::AnsiUpperCase(rtl::Copy(palavra, 1, 1)) + rtl::AnsiLowerCase(rtl::Copy(palavra, 2, rtl::Length(palavra)));
        palavra.clear();
    };
    for (char c : s) {
        if (c == ' ') {
            fecha();
            r += c;
        } else {
            palavra += c;
        }
    }
    fecha();
    return r;
}

// The CNPJ or CPF digits for the kind of person: 14 for a company, 11 for a
// person, nothing for a foreigner.
std::string Documento(std::string_view cgc, std::string_view tipoPessoa) {
    if (tipoPessoa == "E") return " ";
    return ZerosEsquerda(Digitos(cgc), tipoPessoa == "J" ? 14 : 11);
}

// A text field of the layout: one blank when empty.
std::string Campo(const std::string& s) { return s.empty() ? std::string(" ") : s; }

// The ICMS situation as the layout numbers its records.
std::string TagIcms(const std::string& cst) {
    static const std::pair<const char*, const char*> tags[] = {{"00", "02"}, {"10", "03"}, {"20", "04"},
                                                               {"30", "05"}, {"40", "06"}, {"41", "06"},
                                                               {"50", "06"}, {"51", "07"}, {"60", "08"},
                                                               {"70", "09"}, {"90", "10"}};
    for (auto [c, t] : tags)
        if (cst == c) return t;
    return "06";
}
std::string TagContribuicao(const std::string& cst) {
    if (cst == "01" || cst == "02") return "02";
    if (cst == "03") return "03";
    if (cst == "99") return "05";
    return "04";
}
bool TributaIcms(const std::string& cst) {
    return cst == "00" || cst == "10" || cst == "20" || cst == "51" || cst == "70" || cst == "90";
}

using TLinhasSql = std::vector<const char*>;

db::TQuery* NovaConsulta(TF_NFe* f, const char* nome, std::initializer_list<TLinhasSql> partes) {
    auto* q = vcl::Make<db::TQuery>(f, nome).Get();
    q->SetDatabaseName("Data_Base");
    for (const TLinhasSql& parte : partes)
        for (const char* l : parte) q->SQL().Add(l);
    return q;
}

// The columns of the note's identification and issuer every kind's note
// query selects alike (the company E, its town ECI, the parameters P).
const TLinhasSql kColunasEmitente = {
    "       P.VERSAO_XML_NFE VERSAO, KORVA.CODIGO_UF_IBGE(E.UF) CUF, P.FORMATO_IMPRESSAO_DANFE TPIMP,",
    "       P.IDENTIFICACAO_AMBIENTE_NFE TPAMB, P.VERSAO_PROCESSO_EMISSAO_NFE VERPROC,",
    "       E.RAZAO_SOCIAL EMIT_NOME, E.NOME_FANTASIA EMIT_FANTASIA,",
    "       KORVA.COMPLETAR_IE(E.INSCRICAO_ESTADUAL, E.UF, E.TIPO_PESSOA) EMIT_IE, E.INSCRICAO_MUNICIPAL EMIT_IM,",
    "       E.CNAE EMIT_CNAE, E.CGC EMIT_CNPJ, E.ENDERECO EMIT_ENDERECO, E.NUMERO EMIT_NUMERO, E.BAIRRO EMIT_BAIRRO,",
    "       ECI.DESCRICAO EMIT_CIDADE, ECI.CODIGO_MUNICIPIO_IBGE EMIT_CMUN, E.UF EMIT_UF, E.CEP EMIT_CEP,",
    "       E.FONE EMIT_FONE, E.RAMO_ATIVIDADE, P.CASA_DECIMAL_PESO_NFE, P.EXIBE_VALOR_FRETE_NFE,",
    "       T.RAZAO_SOCIAL TRANSP_NOME, T.CGC TRANSP_CGC, TE.INSCRICAO_ESTADUAL TRANSP_IE,",
    "       TE.ENDERECO TRANSP_ENDERECO, TE.NUMERO TRANSP_NUMERO, TE.CIDADE TRANSP_CIDADE,",
    "       TE.UF TRANSP_UF,"};
// The company's postal code must name a town; the carrier is optional.
const TLinhasSql kCondicoesEmitente = {
    "   AND E.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
    "   AND ECEP.CEP = E.CEP AND ECI.ID_CIDADE = ECEP.CODIGO_CIDADE"};
const TLinhasSql kTransportadoraDaNota = {
    "   AND T.SEQUENCIAL_TRANSPORTADORA(+) = N.SEQUENCIAL_TRANSPORTADORA AND TE.ID_ENTIDADE(+) = T.ID_ENTIDADE"};

// An outbound note's identification and totals (the note N), as billing
// invoices and returns to a supplier select them.
const TLinhasSql kIdentificacaoSaida = {
    "SELECT /*PRG #8110*/ N.SEQUENCIAL_NOTA_SAIDA SEQUENCIAL_NOTA, N.ID_NOTA_FISCAL, N.NOTA_SAIDA NNF,",
    "       N.SEQUENCIAL_ROMANEIO, N.DATA_EMISSAO, TO_CHAR(N.DATA_EMISSAO, 'YYYY-MM-DD') DEMI,",
    "       KORVA.SO_NUMERO(N.SERIE) SERIE_NUMERO, KORVA_MAT.CHAVE_ACESSO_NFE(N.SEQUENCIAL_NOTA_SAIDA, 'S') CHAVE,",
    "       KORVA_VEN.CONCATENA_CFOP_SAIDA(N.SEQUENCIAL_NOTA_SAIDA) NATOP,"};
// An outbound note's ST (its tax lines') and IPI, for the notes no NF-e
// record states the parts of the total of.
const TLinhasSql kSubstituicaoEIpiSaida = {
    "       KORVA_FIS.BASE_ICMS_SUBSTITUICAO(N.SEQUENCIAL_NOTA_SAIDA) VBCST_ICMS,",
    "       KORVA_FIS.VALOR_ICMS_SUBSTITUICAO(N.SEQUENCIAL_NOTA_SAIDA) VST, N.VALOR_IPI VIPI,"};
const TLinhasSql kTotaisSaida = {
    "       KORVA_FIS.BASE_ICMS(N.SEQUENCIAL_NOTA_SAIDA) VBC_ICMS, KORVA_FIS.VALOR_ICMS(N.SEQUENCIAL_NOTA_SAIDA) VICMS,",
    "       N.TOTAL_PRODUTOS, N.DESPESAS_ACESSORIAS, N.VALOR_TOTAL, N.FRETE, N.TIPO_FRETE,",
    "       (SELECT SUM(T3.IMPOSTO_DEBITADO) FROM KORVA_FIS.TRIBUTACAO_SAIDA T3",
    "         WHERE T3.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND T3.CODIGO_TIPO_IMPOSTO = 3) VPIS,",
    "       (SELECT SUM(T4.IMPOSTO_DEBITADO) FROM KORVA_FIS.TRIBUTACAO_SAIDA T4",
    "         WHERE T4.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND T4.CODIGO_TIPO_IMPOSTO = 4) VCOFINS,"};

// The customer C of an outbound note as recipient, with its entity EN,
// town CCI and country PA.
const TLinhasSql kColunasCliente = {
    "       C.RAZAO_SOCIAL DEST_NOME, KORVA.COMPLETAR_IE(C.INSCRICAO_ESTADUAL, C.UF, C.TIPO_PESSOA) DEST_IE,",
    "       C.TIPO_PESSOA DEST_TIPO_PESSOA, C.CGC DEST_CGC, C.SUFRAMA DEST_SUFRAMA, C.DATA_VALIDADE_SUFRAMA,",
    "       C.ENDERECO DEST_ENDERECO, C.NUMERO DEST_NUMERO, C.BAIRRO DEST_BAIRRO, C.CEP DEST_CEP,",
    "       CCI.CODIGO_MUNICIPIO_IBGE DEST_CMUN, CCI.DESCRICAO DEST_CIDADE, NVL(CCI.UF, C.UF) DEST_UF,",
    "       PA.CODIGO_PAIS DEST_PAIS_CODIGO, PA.NOME DEST_PAIS_NOME, EN.FONE DEST_FONE,"};
const TLinhasSql kCondicoesCliente = {
    "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND EN.ID_ENTIDADE = C.ID_ENTIDADE",
    "   AND CCEP.CEP(+) = C.CEP AND CCI.ID_CIDADE(+) = CCEP.CODIGO_CIDADE AND PA.ID_PAIS(+) = EN.ID_PAIS"};
// The rural property PR the note names, with its town PCI.
const TLinhasSql kCondicoesFazenda = {
    "   AND PR.ID_PROPRIEDADE_RURAL(+) = N.ID_PROPRIEDADE_RURAL",
    "   AND PCEP.CEP(+) = PR.CEP AND PCI.ID_CIDADE(+) = PCEP.CODIGO_CIDADE"};

// An inbound note's identification, totals and volumes (the note N).
const TLinhasSql kIdentificacaoEntrada = {
    "SELECT /*PRG #8110*/ N.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL_NOTA, N.ID_NOTA_FISCAL, N.NOTA_ENTRADA NNF,",
    "       TO_CHAR(N.DATA_EMISSAO, 'YYYY-MM-DD') DEMI, TO_CHAR(N.DATA_ENTRADA, 'YYYY-MM-DD') DSAIENT,",
    "       KORVA.SO_NUMERO(N.SERIE) SERIE_NUMERO, KORVA_MAT.CHAVE_ACESSO_NFE(N.SEQUENCIAL_NOTA_ENTRADA, 'E') CHAVE,",
    "       KORVA_MAT.CONCATENA_CFOP_ENTRADA(N.SEQUENCIAL_NOTA_ENTRADA) NATOP, 0 INDPAG,"};
const TLinhasSql kTotaisEntrada = {
    "       KORVA_MAT.F_BASE_ICMS(N.SEQUENCIAL_NOTA_ENTRADA) VBC_ICMS,",
    "       KORVA_MAT.F_VALOR_ICMS(N.SEQUENCIAL_NOTA_ENTRADA) VICMS,",
    "       KORVA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR(N.SEQUENCIAL_NOTA_ENTRADA) VBCST_ICMS,",
    "       KORVA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(N.SEQUENCIAL_NOTA_ENTRADA) VST,",
    "       N.TOTAL_PRODUTOS, N.DESCONTOS VDESC, N.DESPESAS_ACESSORIAS, N.VALOR_TOTAL, N.FRETE, N.TIPO_FRETE,",
    "       (SELECT SUM(T2.IMPOSTO_CREDITADO) FROM KORVA_MAT.TRIBUTACAO_ENTRADA T2",
    "         WHERE T2.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND T2.CODIGO_TIPO_IMPOSTO = 2) VIPI,",
    "       (SELECT SUM(T3.IMPOSTO_CREDITADO) FROM KORVA_MAT.TRIBUTACAO_ENTRADA T3",
    "         WHERE T3.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND T3.CODIGO_TIPO_IMPOSTO = 3) VPIS,",
    "       (SELECT SUM(T4.IMPOSTO_CREDITADO) FROM KORVA_MAT.TRIBUTACAO_ENTRADA T4",
    "         WHERE T4.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND T4.CODIGO_TIPO_IMPOSTO = 4) VCOFINS,"};
const TLinhasSql kVolumesEntrada = {
    "       N.ESPECIE_VOLUMES, N.PESO_LIQUIDO, N.PESO_BRUTO, P.EXIBE_PESO_NFE_ENTRADA EXIBE_PESO,",
    "       N.OBSERVACOES, N.OBSERVACOES_ADICIONAIS"};

// The volumes of an inbound note's items and its plate (the carrier's
// vehicle when it has one), its category CAT (required) and
// the category's document model MD (the inbound notes that are not
// returns).
const TLinhasSql kVolumesItensEntrada = {
    "       N.SEQUENCIAL_TRANSPORTADORA,",
    "       DECODE(T.PLACA_VEICULO, NULL, N.PLACA_VEICULO, T.PLACA_VEICULO) PLACA,",
    "       DECODE(T.PLACA_VEICULO, NULL, N.UF_PLACA, T.UF_PLACA) UF_PLACA,",
    "       (SELECT SUM(IV.QUANTIDADE_UND) FROM KORVA_MAT.ITEM_ENTRADA IV",
    "         WHERE IV.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) QUANTIDADE_VOLUMES,"};
const TLinhasSql kTabelasCategoriaEntrada = {
    "  FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.CATEGORIA_NOTA_ENTRADA CAT, KORVA_FIS.MODELO_DOCUMENTO_EFD MD,"};
const TLinhasSql kCondicoesCategoriaEntrada = {
    "   AND CAT.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA",
    "   AND MD.ID_MODELO_DOCUMENTO_EFD(+) = CAT.ID_MODELO_DOCUMENTO_EFD"};

// The partner's entity as recipient (the note's supplier, else its
// customer), its town required, and the producer's property.
const TLinhasSql kColunasEntidade = {
    "       EN.NOME DEST_NOME, KORVA.COMPLETAR_IE(EN.INSCRICAO_ESTADUAL, NVL(DCI.UF, EN.UF), EN.TIPO_ENTIDADE) DEST_IE,",
    "       EN.TIPO_ENTIDADE DEST_TIPO_PESSOA, EN.CPF_CNPJ DEST_CGC, EN.ENDERECO DEST_ENDERECO,",
    "       EN.NUMERO DEST_NUMERO, EN.BAIRRO DEST_BAIRRO, EN.CEP DEST_CEP, DCI.CODIGO_MUNICIPIO_IBGE DEST_CMUN,",
    "       DCI.DESCRICAO DEST_CIDADE, NVL(DCI.UF, EN.UF) DEST_UF, EN.FONE DEST_FONE,",
    "       PR.ID_PROPRIEDADE_RURAL, KORVA.COMPLETAR_IE(PR.INSCRICAO_PRODUTOR, NVL(DCI.UF, EN.UF), 'P') FAZ_IE,",
};
// The producer's property of the livestock registry (PR).
const TLinhasSql kColunasFazendaPec = {
    "       PR.ENDERECO FAZ_ENDERECO, PR.BAIRRO FAZ_BAIRRO, PR.CEP FAZ_CEP, PR.FONE FAZ_FONE,"};
const TLinhasSql kFazendaPec = {"       KORVA_PEC.PROPRIEDADE_RURAL PR"};
const TLinhasSql kTabelasEntidade = {
    "       KORVA_FIS.EMPRESA E, KORVA_FIN.CEP ECEP, KORVA_FIN.CIDADE ECI,",
    "       KORVA_MAT.FORNECEDOR FO, KORVA_FIN.CLIENTE C, KORVA_VEN.ENTIDADE EN, KORVA_FIN.CEP DCEP,",
    "       KORVA_FIN.CIDADE DCI, KORVA_VEN.TRANSPORTADORA T, KORVA_VEN.ENTIDADE TE, KORVA_VEN.PARAMETROS P,"};
const TLinhasSql kCondicoesEntidade = {
    "   AND FO.CODIGO_FORNECEDOR(+) = N.CODIGO_FORNECEDOR AND C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE",
    "   AND EN.ID_ENTIDADE = NVL(FO.ID_ENTIDADE, C.ID_ENTIDADE)",
    "   AND DCEP.CEP = EN.CEP AND DCI.ID_CIDADE = DCEP.CODIGO_CIDADE",
    "   AND PR.ID_PROPRIEDADE_RURAL(+) = N.ID_PROPRIEDADE_RURAL"};

// The taxes of an item row I with their own figures (returned goods; an
// inbound item and a manual invoice's service item name their ICMS rate,
// value, reduction, IPI and PIS/COFINS figures apart), under one set of
// names.
#define FAT_IMPOSTOS_ITEM(ICMS, VALOR_ICMS, REDUCAO, REDUCAO_ST, CST_IPI, IPI, VALOR_IPI, CST_PIS, VALOR_PIS,       \
                          CST_COFINS, VALOR_COFINS)                                                                  \
    "       I.CODIGO_SITUACAO_TRIBUTARIA CST_ICMS, I.BASE_CALCULO_ICMS, " ICMS " ALIQUOTA_ICMS,",                    \
        "       " VALOR_ICMS " VALOR_ICMS,",                                                                           \
        "       " REDUCAO " ALIQUOTA_REDUCAO, I.BASE_CALCULO_ICMS_ST, I.ALIQUOTA_ICMS_ST, I.VALOR_ICMS_ST,",           \
        "       " REDUCAO_ST " ALIQUOTA_REDUCAO_ST, " CST_IPI " CODIGO_SITUACAO_IPI, I.BASE_CALCULO_IPI,",              \
        "       " IPI " ALIQUOTA_IPI, " VALOR_IPI " VALOR_IPI, " CST_PIS " CODIGO_SITUACAO_PIS, I.BASE_CALCULO_PIS,",   \
        "       I.ALIQUOTA_PIS, " VALOR_PIS " VALOR_PIS, " CST_COFINS " CODIGO_SITUACAO_COFINS, I.BASE_CALCULO_COFINS,", \
        "       I.ALIQUOTA_COFINS, " VALOR_COFINS " VALOR_COFINS,",                                                      \
        "       (SELECT MAX(CK.RECUPERA_IPI) FROM KORVA.CONFIG_KORVA CK) RECUPERA_IPI"
const TLinhasSql kImpostosItem = {FAT_IMPOSTOS_ITEM("I.ALIQUOTA_ICMS", "I.VALOR_ICMS", "I.ALIQUOTA_REDUCAO",
                                                    "I.ALIQUOTA_REDUCAO_ST", "I.CODIGO_SITUACAO_IPI", "I.ALIQUOTA_IPI",
                                                    "I.VALOR_IPI", "I.CODIGO_SITUACAO_PIS", "I.VALOR_PIS",
                                                    "I.CODIGO_SITUACAO_COFINS", "I.VALOR_COFINS")};
const TLinhasSql kImpostosItemEntrada = {FAT_IMPOSTOS_ITEM(
    "I.ICMS", "I.VALOR_ICMS_NFE", "I.REDUCAO_ICMS", "I.ALIQUOTA_REDUCAO_ICMS_ST", "I.SITUACAO_TRIBUTARIA_IPI",
    "I.ALIQUOTA_IPI_NFE", "I.VALOR_IPI_NFE", "I.SITUACAO_TRIBUTARIA_PIS", "I.VALOR_PIS_NFE", "I.SITUACAO_TRIBUTARIA_COFINS",
    "I.VALOR_COFINS_NFE")};
const TLinhasSql kImpostosItemServico = {FAT_IMPOSTOS_ITEM("I.ICMS", "I.VALOR_ICMS", "I.REDUCAO_BASE_ICMS",
                                                           "I.ALIQUOTA_REDUCAO_ST", "I.CODIGO_SITUACAO_IPI", "I.IPI",
                                                           "I.IPI_VALOR", "I.CODIGO_SITUACAO_PIS", "I.VALOR_PIS",
                                                           "I.CODIGO_SITUACAO_COFINS", "I.VALOR_COFINS")};
#undef FAT_IMPOSTOS_ITEM

// ---- billing invoices ("F") -------------------------------------------------------------

// The major number of a layout version ("2.00" is 2), 0 when it has none.
int VersaoDoLeiaute(const std::string& versao) {
    int v = 0;
    for (char c : versao) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
    }
    return v;
}

// The note's identification (A and B records) from the columns every
// kind's note query names alike; the kinds change mod, tpNF and indPag.
void Identificacao(db::TDataSet& q, TCampos& N, double NumeroNota) {
    // A note renumbered for homologation is sent under its new number: the
    // key must carry that number, or the service rejects the key.
    const bool renumerada = NumeroNota != Numero(q, "NNF");
    const std::string chave =
        renumerada ? edoc::ChaveComNumero(Texto(q, "CHAVE"), std::llround(NumeroNota)) : Texto(q, "CHAVE");
    N["versao"] = Campo(rtl::Trim(Texto(q, "VERSAO")));
    N["id"] = "NFe" + chave;
    N["cUF"] = Campo(Texto(q, "CUF"));
    // From layout 2.00 on the key's code has 8 digits, and cNF is that code.
    if (VersaoDoLeiaute(N["versao"]) >= 2)
        N["cNF"] = chave.size() == 44 ? chave.substr(35, 8) : ZerosEsquerda(Inteiro(Numero(q, "SEQUENCIAL_NOTA")), 8);
    else
        N["cNF"] = ZerosEsquerda(Inteiro(Numero(q, "SEQUENCIAL_NOTA")), 9);
    N["natOp"] = Campo(rtl::Copy(Texto(q, "NATOP"), 1, 60));
    N["indPag"] = Inteiro(Numero(q, "INDPAG"));
    N["mod"] = "55";
    N["serie"] = Campo(Texto(q, "SERIE_NUMERO").empty() ? "1" : Texto(q, "SERIE_NUMERO"));
    N["nNF"] = Inteiro(NumeroNota);
    N["dEmi"] = Campo(Texto(q, "DEMI"));
    N["dSaiEnt"] = Campo(Texto(q, "DSAIENT"));
    N["tpNF"] = "1";
    N["cMunFG"] = N["cMun"] = Campo(Texto(q, "EMIT_CMUN"));
    N["tpImp"] = Inteiro(Nulo(q, "TPIMP") ? 1 : Numero(q, "TPIMP"));
    N["tpEmis"] = "1";
    N["cDV"] = chave.size() == 44 ? chave.substr(43) : std::string(" ");
    N["tpAmb"] = Inteiro(Nulo(q, "TPAMB") ? 2 : Numero(q, "TPAMB"));
    N["finNFe"] = "1";
    N["procEmi"] = "3";
    N["verProc"] = Campo(rtl::Trim(Texto(q, "VERPROC")));
}

// The issuer: the company, as every kind writes it. The register holds
// longer names and streets than the layout's 60 characters.
void Emitente(db::TDataSet& q, TCampos& N) {
    N["xNome"] = Campo(rtl::Copy(Texto(q, "EMIT_NOME"), 1, 60));
    N["xFant"] = Campo(Texto(q, "EMIT_FANTASIA"));
    N["IE"] = Campo(Texto(q, "EMIT_IE"));
    N["IM"] = Campo(Texto(q, "EMIT_IM"));
    N["CNAE"] = Texto(q, "EMIT_IM").empty() ? std::string(" ") : Campo(Texto(q, "EMIT_CNAE"));
    N["CNPJ"] = ZerosEsquerda(Digitos(Texto(q, "EMIT_CNPJ")), 14);
    N["xLgr"] = Campo(rtl::Copy(Texto(q, "EMIT_ENDERECO"), 1, 60));
    N["nro"] = Texto(q, "EMIT_NUMERO").empty() ? "SN" : Texto(q, "EMIT_NUMERO");
    N["xBairro"] = Campo(Texto(q, "EMIT_BAIRRO"));
    N["xMun"] = Campo(rtl::Copy(IniciaisMaiusculas(Texto(q, "EMIT_CIDADE")), 1, 60));
    N["UF"] = Campo(Texto(q, "EMIT_UF"));
    N["CEP"] = Campo(SemCaracteres(Texto(q, "EMIT_CEP"), "-"));
    N["cPais"] = "1058";
    N["xPais"] = "BRASIL";
    N["fone"] = Campo(Fone(Texto(q, "EMIT_FONE")));
}

// The carrier of the note and its tax number record. With Substitui, a
// named carrier without a tax number stands for the customer (FOB) or the
// company (CIF).
void Transportador(db::TDataSet& q, TCampos& N, bool Substitui) {
    const std::string tipoFrete = Texto(q, "TIPO_FRETE");
    const std::string tipoPessoa = Texto(q, "DEST_TIPO_PESSOA");
    N["modFrete"] = tipoFrete == "C" ? "0" : "1";
    const bool temTransportadora = !Nulo(q, "SEQUENCIAL_TRANSPORTADORA");
    std::string nome, ie, endereco, cidade, uf, cgc, pessoa;
    if (Substitui && temTransportadora && Digitos(Texto(q, "TRANSP_CGC")).empty() &&
        (tipoFrete == "F" || tipoFrete == "C")) {
        const bool cliente = tipoFrete == "F";
        nome = Texto(q, cliente ? "DEST_NOME" : "EMIT_NOME");
        pessoa = cliente ? tipoPessoa : "J";
        ie = pessoa == "J" ? Texto(q, cliente ? "DEST_IE" : "EMIT_IE") : "";
        endereco = rtl::Trim(Texto(q, cliente ? "DEST_ENDERECO" : "EMIT_ENDERECO") + " " +
                             Texto(q, cliente ? "DEST_NUMERO" : "EMIT_NUMERO"));
        cidade = Texto(q, cliente ? "DEST_CIDADE" : "EMIT_CIDADE");
        uf = Texto(q, cliente ? "DEST_UF" : "EMIT_UF");
        cgc = Texto(q, cliente ? "DEST_CGC" : "EMIT_CNPJ");
    } else if (temTransportadora) {
        nome = Texto(q, "TRANSP_NOME");
        cgc = Texto(q, "TRANSP_CGC");
        pessoa = Digitos(cgc).size() > 11 ? "J" : "F";
        ie = pessoa == "J" ? Texto(q, "TRANSP_IE") : "";
        endereco = rtl::Trim(Texto(q, "TRANSP_ENDERECO") + " " + Texto(q, "TRANSP_NUMERO"));
        cidade = Texto(q, "TRANSP_CIDADE");
        uf = Texto(q, "TRANSP_UF");
    }
    // The name and the street with its number as the layout's 60 characters take them.
    N["xNome_TRANS"] = Campo(rtl::Copy(nome, 1, 60));
    N["IE_TRANS"] = Campo(ie);
    N["xEnder_TRANS"] = Campo(rtl::Copy(endereco, 1, 60));
    N["xMun_TRANS"] = Campo(cidade);
    N["UF_TRANS"] = Campo(uf);
    if (!temTransportadora)
        N["CPF_CNPJ_TRANS"] = "X04| ";
    else if (pessoa == "J")
        N["CPF_CNPJ_TRANS"] = "X04|" + ZerosEsquerda(Digitos(cgc), 14);
    else
        N["CPF_CNPJ_TRANS"] = "X05|" + ZerosEsquerda(Digitos(cgc), 11);
}

// The town code, town and state of the recipient or the delivery place
// (fields ending in Sufixo, columns beginning with Prefixo); a foreign
// customer's are "9999999", "Exterior" and "EX". The towns' register holds
// longer names than the layout's 60 characters, as the streets do.
void Municipio(db::TDataSet& q, TCampos& N, const std::string& Sufixo, const std::string& Prefixo, bool Exterior) {
    N["cMun" + Sufixo] = Exterior ? "9999999" : Campo(Texto(q, (Prefixo + "CMUN").c_str()));
    N["xMun" + Sufixo] = Exterior ? "Exterior" : Campo(rtl::Copy(Texto(q, (Prefixo + "CIDADE").c_str()), 1, 60));
    N["UF" + Sufixo] = Exterior ? "EX" : Campo(Texto(q, (Prefixo + "UF").c_str()));
}

// The totals (W02), the carrier (X03 to X05), plate, volumes and weights
// (X18, X26) from the columns every kind's note query names alike.
void TotaisETransporte(db::TDataSet& q, TCampos& N, bool SubstituiTransportador) {
    for (auto [campo, coluna] : {std::pair{"vBC_ICMS", "VBC_ICMS"}, {"vICMS", "VICMS"}, {"vBCST_ICMS", "VBCST_ICMS"},
                                 {"vST", "VST"}, {"vProd", "TOTAL_PRODUTOS"}, {"vDesc", "VDESC"}, {"vIPI", "VIPI"},
                                 {"vPIS", "VPIS"}, {"vCOFINS", "VCOFINS"}, {"vOutro", "DESPESAS_ACESSORIAS"},
                                 {"vNF", "VALOR_TOTAL"}})
        N[campo] = Decimal(Numero(q, coluna), 2);
    N["vFrete"] = Numero(q, "EXIBE_VALOR_FRETE_NFE") == 0 ? std::string(" ") : Decimal(Numero(q, "FRETE"), 2);
    Transportador(q, N, SubstituiTransportador);
    N["placa"] = Campo(SemCaracteres(Texto(q, "PLACA"), "- ."));
    N["UF_placa"] = Campo(Texto(q, "UF_PLACA"));
    N["qVol"] = Campo(Nulo(q, "QUANTIDADE_VOLUMES") ? "" : Inteiro(Numero(q, "QUANTIDADE_VOLUMES")));
    N["esp"] = Campo(Texto(q, "ESPECIE_VOLUMES"));
    // The parameter rounds the weights; the NF-e takes a weight with three
    // decimals, so they are written with three whatever it says.
    const int casas =
        Nulo(q, "CASA_DECIMAL_PESO_NFE") ? 3 : std::min(static_cast<int>(Numero(q, "CASA_DECIMAL_PESO_NFE")), 3);
    const bool pesos = Numero(q, "EXIBE_PESO") != 0;
    N["pesoL"] = pesos ? Decimal(Arredonda(Numero(q, "PESO_LIQUIDO"), casas), 3) : std::string(" ");
    N["pesoB"] = pesos ? Decimal(Arredonda(Numero(q, "PESO_BRUTO"), casas), 3) : std::string(" ");
}

// The note row of a billing invoice as the records take it; Numero is the
// invoice number chosen for it. A manual invoice (Avulsa) goes to the
// producer's property whenever it names one, complements a note when its
// category says so, has no delivery place and a shorter extra text.
TCampos NotaFaturamento(db::TDataSet& q, double NumeroNota, bool Avulsa) {
    TCampos N;
    const bool exterior = Texto(q, "DEST_TIPO_PESSOA") == "E";
    const bool fazenda =
        (Avulsa || Texto(q, "RAMO_ATIVIDADE") == "AGRI") && !Nulo(q, "ID_PROPRIEDADE_RURAL");
    Identificacao(q, N, NumeroNota);
    if (Avulsa && Numero(q, "NOTA_COMPLEMENTO") == 1) N["finNFe"] = "2";
    Emitente(q, N);

    const std::string tipoPessoa = Texto(q, "DEST_TIPO_PESSOA");
    N["xNomedest"] = Campo(rtl::Copy(Texto(q, "DEST_NOME"), 1, 60));
    N["IEdest"] = Campo(Texto(q, fazenda ? "FAZ_IE" : "DEST_IE"));
    N["ISUF"] = Campo(rtl::Copy(Texto(q, "DEST_SUFRAMA"), 1, 9));
    N["TAG_E02_03"] = tipoPessoa == "J" ? "02" : "03";
    N["CNPJdest"] = Documento(Texto(q, "DEST_CGC"), tipoPessoa);
    if (fazenda) {
        N["xLgrdest"] = Campo(rtl::Copy(Texto(q, "FAZ_ENDERECO"), 1, 60));
        N["nrodest"] = "SN";
        N["xBairrodest"] = "Sem bairro";
    } else {
        N["xLgrdest"] = Campo(rtl::Copy(Texto(q, "DEST_ENDERECO"), 1, 60));
        N["nrodest"] = Texto(q, "DEST_NUMERO").empty() ? "SN" : Texto(q, "DEST_NUMERO");
        N["xBairrodest"] = Campo(rtl::Copy(Texto(q, "DEST_BAIRRO"), 1, 60));
    }
    Municipio(q, N, "dest", fazenda ? "FAZ_" : "DEST_", exterior);
    N["CEPdest"] = Campo(SemCaracteres(Texto(q, fazenda ? "FAZ_CEP" : "DEST_CEP"), "-"));
    const double bacen = Nulo(q, "DEST_PAIS_CODIGO") ? -1 : Numero(q, "DEST_PAIS_CODIGO");
    N["cPaisdest"] = bacen == -1 ? std::string(" ") : Inteiro(bacen);
    N["xPaisdest"] = Campo(rtl::AnsiUpperCase(Texto(q, "DEST_PAIS_NOME")));
    N["fonedest"] = Campo(Fone(Texto(q, fazenda ? "FAZ_FONE" : "DEST_FONE")));
    if (!Avulsa) {
    N["CNPJentr"] = N["CNPJdest"];
    N["xLgrentr"] = Campo(rtl::Copy(Texto(q, "ENTR_ENDERECO"), 1, 60));
    N["nroentr"] = Texto(q, "ENTR_NUMERO").empty() ? "SN" : Texto(q, "ENTR_NUMERO");
    N["xBairroentr"] = Campo(Texto(q, "ENTR_BAIRRO"));
    Municipio(q, N, "entr", "ENTR_", exterior);
    }

    TotaisETransporte(q, N, true);
    // A billed invoice states the freight its total carries, shown or not:
    // with the other parts it adds up to vNF, the note's total.
    if (!Avulsa) N["vFrete"] = Decimal(Numero(q, "VFRETE"), 2);
    const double frete = Numero(q, "FRETE");
    N["marca"] = Campo(Texto(q, "MARCA"));
    N["infAdFisco"] = Campo(rtl::Trim(rtl::Copy(SemQuebras(Texto(q, "OBSERVACOES")), 1, 255)));

    // The complementary information, in the order the customers read it.
    std::string inf;
    auto parte = [&](const std::string& rotulo, const std::string& valor) {
        if (!rtl::Trim(valor).empty()) inf += rotulo + valor + ". ";
    };
    if (Avulsa) {
        if (frete > 0 && Numero(q, "EXIBE_VALOR_FRETE_NFE") == 1) parte("Vlr frete: ", Dinheiro(frete));
        parte("", Texto(q, "OBSERVACOES_CORPO"));
        parte("", Texto(q, "OBSERVACOES_ADICIONAIS"));
        N["infCpl"] = SemCaracteres(inf, "\r\n\t");
        return N;
    }
    N["nLacre"] = Campo(Texto(q, "NUMERO_LACRE"));
    // The plants of the group name the producing firm and their SIF.
    if (!Texto(q, "EMIT_SIF").empty())
        if (const auto produtora = U_ProdutoraSif::Produtora(Texto(q, "EMIT_CNPJ"), Texto(q, "EMIT_NOME")))
            inf += U_ProdutoraSif::Frase(*produtora, Texto(q, "EMIT_SIF")) + ". ";
    if (exterior) parte("País destino: ", Texto(q, "DEST_PAIS_NOME"));
    inf += "Romaneio: " + Inteiro(Numero(q, "SEQUENCIAL_ROMANEIO")) + ". ";
    parte("Nro pedido: ", Nulo(q, "NUMERO_PEDIDO") ? "" : Inteiro(Numero(q, "NUMERO_PEDIDO")));
    parte("Seq.: ", Nulo(q, "ORDEM_CARREGAMENTO") ? "" : Inteiro(Numero(q, "ORDEM_CARREGAMENTO")));
    parte("Motorista: ", Texto(q, "MOTORISTA"));
    if (frete > 0 && Numero(q, "EXIBE_VALOR_FRETE_NFE") == 1) parte("Valor frete: ", Dinheiro(frete));
    if (frete > 0 && Numero(q, "IMPRIME_ICMS_FRETE_NOTA") == 1) {
        const double aliquota = Numero(q, "ALIQUOTA_FRETE");
        inf += " Base Cálculo Frete: " + Dinheiro(frete) + " Valor ICMS frete: " + Dinheiro(frete * aliquota / 100) +
               " Aliq.: " + Dinheiro(aliquota) + ". ";
    }
    parte("Nro lacre: ", Texto(q, "NUMERO_LACRE"));
    parte("", Texto(q, "OBSERVACOES_CORPO"));
    if (Numero(q, "VALIDA_SUFRAMA") == 1 && !Texto(q, "DEST_SUFRAMA").empty() && !Nulo(q, "DATA_VALIDADE_SUFRAMA") &&
        !Nulo(q, "DATA_EMISSAO") &&
        q.FieldByName("DATA_VALIDADE_SUFRAMA").AsDateTime() >= q.FieldByName("DATA_EMISSAO").AsDateTime())
        inf += "Cadastro SUFRAMA nro: " + Texto(q, "DEST_SUFRAMA") + " Validade: " +
               rtl::DateToStr(q.FieldByName("DATA_VALIDADE_SUFRAMA").AsDateTime()) + ". ";
    if (Numero(q, "UTILIZA_SELO_FISCAL") == 1) parte("Esta NF-e acompanha selo fiscal nro. ", Texto(q, "SELO_FISCAL"));
    parte("", Texto(q, "OBSERVACOES_ADICIONAIS"));
    N["infCpl"] = SemQuebras(inf);
    return N;
}

// Whether the item is stated by its weight: not sold by unit and naming no
// unit of its own.
bool PeloPeso(db::TDataSet& q) { return Texto(q, "TIPO_UNIDADE_MEDIDA") != "U" && Nulo(q, "UNIDADE_ITEM"); }
// The quantity the item is valued by: units, else the weight when the item
// names no unit of its own, else the quantity.
double QuantidadeValor(db::TDataSet& q) { return Numero(q, PeloPeso(q) ? "PESO" : "QUANTIDADE"); }
// The unit its quantity is in: the weight's is the unit the product is
// weighed in, else its unit (a box product weighed in kilos states kilos);
// a count's the item's own, else the product's.
std::string UnidadeItem(db::TDataSet& q) {
    if (PeloPeso(q)) return Nulo(q, "UNIDADE_PESO_PRODUTO") ? Texto(q, "UNIDADE_PRODUTO") : Texto(q, "UNIDADE_PESO_PRODUTO");
    return Nulo(q, "UNIDADE_ITEM") ? Texto(q, "UNIDADE_PRODUTO") : Texto(q, "UNIDADE_ITEM");
}
// The item's unit price less its discount percent, exact.
oraemu::Decimal PrecoLiquido(db::TDataSet& q) { return Menos(Numero(q, "VALOR_UNITARIO"), Numero(q, "DESCONTO")); }

// The unit price to the fewest decimals, four at least and the layout's ten
// at most, at which the quantity comes to its value within the cent the tax
// service allows (629): on a large quantity four decimals lose more.
std::string PrecoUnitario(const oraemu::Decimal& preco, double quantidade, double valor) {
    const oraemu::Decimal q = Exato(quantidade).Round(4), v = Exato(valor).Round(2);
    const auto centavo = oraemu::Decimal::Parse("0.01");
    int casas = 4;
    while (casas < 10 && Compare((q * preco.Round(casas) - v).Abs(), *centavo) > 0) ++casas;
    return Decimal(preco.Round(casas).ToDouble(), casas);
}
double TotalItem(db::TDataSet& q) {
    // As billing totals the item: the discounted price is not rounded first.
    const oraemu::Decimal exato = Exato(QuantidadeValor(q)) * PrecoLiquido(q);
    const oraemu::Decimal total = exato.Round(2);
    // The note's totals add up the items' stored values, rounded with a
    // half cent to the even cent, older ones away from zero: a tie goes the
    // way the item's stored value went, so that the items add up to the
    // totals.
    const oraemu::Decimal par = exato.RoundHalfEven(2);
    if (!Nulo(q, "VALOR_TOTAL") && Compare(par, total) != 0 && Compare(Exato(Numero(q, "VALOR_TOTAL")), par) == 0)
        return par.ToDouble();
    return total.ToDouble();
}
// The ICMS situation as two digits: the 2nd and 3rd of the three-digit code.
std::string CstIcms(db::TDataSet& q) {
    return Nulo(q, "CST_ICMS") ? std::string("40") : ZerosEsquerda(Texto(q, "CST_ICMS"), 3).substr(1, 2);
}
// The ICMS base the taxation booked for the item, so that the items add up
// to the note's: the base it stored with the item (its total net of its
// share of the note's discounts, with its share of the freight) for CST
// 00, 10, 20 and 70, less the reduction for 20 and 70 only, as the
// taxation reduced it; none for any other.
double BaseIcmsItem(db::TDataSet& q) {
    const std::string cst = CstIcms(q);
    if (cst != "00" && cst != "10" && cst != "20" && cst != "70") return 0;
    // An item the taxation wrote before it stored its base has none: its
    // total, as that taxation based it.
    const double base = Nulo(q, "BASE_ICMS") ? TotalItem(q) : Numero(q, "BASE_ICMS");
    if (cst != "20" && cst != "70") return base;
    return Arredonda(Menos(base, Numero(q, "ALIQUOTA_REDUCAO")), 2);
}

// Each item's share (by ID_ITEM_SAIDA_PRODUTO) of the PIS or COFINS the
// note books for its nature, in `linha`: its total at the rate in
// `aliquota`, the cents that rounding the nature's sum left going to the
// nature's largest item (the first of equals), as the taxation shares ICMS
// and IPI, so that the items add up to the note's tax (the tax service
// refuses an NF-e whose items do not).
std::map<double, oraemu::Decimal> PartesDaNatureza(db::TDataSet& itens, const char* aliquota, const char* linha) {
    struct Natureza {
        oraemu::Decimal Linha, Soma, Maior;
        double ItemMaior = 0;
    };
    std::map<double, Natureza> naturezas;
    std::map<double, oraemu::Decimal> partes;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        // An item with batches has a row per batch: it counts once.
        const double item = Numero(itens, "ID_ITEM_SAIDA_PRODUTO");
        if (partes.contains(item)) continue;
        const oraemu::Decimal total = Exato(TotalItem(itens));
        const oraemu::Decimal parte = U_Geral::Percentual(total, Exato(Numero(itens, aliquota))).Round(2);
        partes[item] = parte;
        auto [n, nova] = naturezas.try_emplace(Numero(itens, "CODIGO_NATUREZA_OPERACAO"));
        Natureza& natureza = n->second;
        if (nova) natureza.Linha = Exato(Numero(itens, linha));
        natureza.Soma = natureza.Soma + parte;
        if (nova || Compare(total, natureza.Maior) > 0) {
            natureza.Maior = total;
            natureza.ItemMaior = item;
        }
    }
    for (const auto& [cfop, natureza] : naturezas)
        partes[natureza.ItemMaior] = partes[natureza.ItemMaior] + (natureza.Linha - natureza.Soma);
    return partes;
}

// Shares an item's money over its batch rows by the batches' weights, to
// the field's decimals by the largest remainder: each row its weight's
// share within one unit of the field (its weight at the item's price within
// a cent), the rows adding up to the item exactly (and the note's items to
// its totals, as the tax service checks).
class TRateioLotes {
public:
    explicit TRateioLotes(std::vector<oraemu::Decimal> Pesos) : pesos_(std::move(Pesos)) {}
    // Starts the next batch row.
    void Linha() { ++linha_; }
    oraemu::Decimal Parte(const std::string& Campo, double Valor, int Casas) {
        auto [partes, nova] = partes_.try_emplace(Campo);
        if (nova) partes->second = U_Geral::RateiaPorMaioresRestos(Exato(Valor).Round(Casas), pesos_, Casas);
        return partes->second.at(linha_);
    }

private:
    std::vector<oraemu::Decimal> pesos_;  // of the item's rows, in their order
    size_t linha_ = static_cast<size_t>(-1);
    std::map<std::string, std::vector<oraemu::Decimal>> partes_;  // the rows' shares, by field
};

// One item row of a billing invoice: the item's, or, for an item weighed in
// batches, one batch's, with the batch's weight and its share of the
// item's money (`Lotes`). The ICMS base is the one the taxation booked, the
// ICMS rate and value those the taxation stored with the item, the IPI
// rate, base and value those its NF-e item states; PIS and COFINS take the
// rate of the note's tax row of the item's nature, on the item's total, and
// the item's share of that row's tax (`Pis`, `Cofins`, from
// PartesDaNatureza).
TCampos ItemFaturamento(db::TDataSet& q, bool IcmsNaNota, int Ambiente, double Pis, double Cofins,
                        TRateioLotes* Lotes) {
    TCampos I;
    const std::string tipoUnidade = Texto(q, "TIPO_UNIDADE_MEDIDA");
    const double quantidade = Numero(q, "QUANTIDADE"), peso = Numero(q, "PESO");
    const double base = Lotes ? Numero(q, "PESO_LOTE") : QuantidadeValor(q);
    // The row's money: the item's, or the batch's share of it.
    auto valor = [&](const char* campo, double v, int casas) {
        return Lotes ? Lotes->Parte(campo, v, casas).ToDouble() : v;
    };
    const double unitario = Numero(q, "VALOR_UNITARIO");
    const double vProd = valor("vProd", TotalItem(q), 2);
    // Its share of the freight the header states, as its NF-e item holds it:
    // the items add up to the header's.
    const double frete = valor("vFrete", Numero(q, "FRETE_NFE"), 2);
    if (frete != 0) I["vFrete"] = Decimal(frete, 2);
    const std::string cst = CstIcms(q);
    const double reducao = Numero(q, "ALIQUOTA_REDUCAO");
    const double baseIcms = valor("vBC", BaseIcmsItem(q), 2);
    // Sold below the tax-reference price: the reference goes with the item.
    const bool pauta = !Nulo(q, "PRECO_PAUTA") && unitario < Numero(q, "PRECO_PAUTA");
    I["infAdProd"] = pauta ? "Pauta Fiscal: Prod.: " + Inteiro(Numero(q, "CODIGO_PRODUTO")) +
                                 " Valor Pauta: " + Dinheiro(Numero(q, "PRECO_PAUTA")) + "."
                           : std::string(" ");
    I["cProd"] = Campo(Inteiro(Numero(q, "CODIGO_PRODUTO")));
    // The description gives way to the quantity within the layout's 120 characters.
    const std::string descricao =
        Texto(q, Texto(q, "DEST_UF") == "EX" ? "DESCRICAO_EXPORTACAO" : "DESCRICAO_FATURAMENTO");
    const std::string qtde = " (" + rtl::FloatToStr(quantidade) + ")";
    I["xProd"] = Campo(rtl::Copy(descricao, 1, 120 - rtl::Length(qtde)) + qtde);
    I["NCM"] = ZerosEsquerda(SemCaracteres(Texto(q, "CODIGO_NCM"), "."), 8);
    I["CFOP"] = Campo(Cfop(Numero(q, "CODIGO_NATUREZA_OPERACAO")));
    I["uCom"] = I["uTrib"] = Campo(UnidadeItem(q));
    I["qCom"] = I["qTrib"] = Decimal(base, 4);
    // The price the item is valued at, so that its quantity at it is its
    // vProd within the cent the tax service allows; the gross price would
    // miss it by the discount.
    I["vUnCom"] = I["vUnTrib"] = PrecoUnitario(PrecoLiquido(q), base, vProd);
    I["vProd"] = Decimal(vProd, 2);
    I["TAG_N"] = TagIcms(cst);
    I["CST"] = cst;
    I["orig"] = "0";
    I["modBC"] = "3";
    I["vBC"] = IcmsNaNota ? Decimal(baseIcms, 2) : std::string("0.00");
    // The item's ICMS as the taxation stored it: the items add up to the
    // note's ICMS, which rounding each item's own would not.
    I["pICMS"] = Decimal(Numero(q, "ALIQUOTA_ICMS_NFE"), 2);
    I["vICMS"] = IcmsNaNota ? Decimal(valor("vICMS", Numero(q, "VALOR_ICMS_NFE"), 2), 2) : std::string("0.00");
    I["pRedBC"] = reducao == 0 && ((cst == "90" && Ambiente == 1) || Ambiente == 2) ? std::string(" ")
                                                                                     : Decimal(reducao, 2);
    // Under substitution the item states the ST its NF-e item holds, where
    // billing spread the note's ST line over the items: they add up to the
    // vBCST and vST of the note, which its total carries.
    if (!Nulo(q, "MODALIDADE_BC_ST")) {
        const double reducaoSt = Numero(q, "REDUCAO_BC_ST");
        I["modBCST"] = Inteiro(Numero(q, "MODALIDADE_BC_ST"));
        I["pRedBCST"] = reducaoSt == 0 ? std::string(" ") : Decimal(reducaoSt, 2);
        I["vBCST"] = Decimal(valor("vBCST", Numero(q, "BASE_ICMS_ST"), 2), 2);
        I["pICMSST"] = Decimal(Numero(q, "ALIQUOTA_ICMS_ST"), 2);
        I["vICMSST"] = Decimal(valor("vICMSST", Numero(q, "VALOR_ICMS_ST"), 2), 2);
    }
    I["CRIA_TAG_O"] = Numero(q, "RECUPERA_IPI") == 1 ? "SIM" : "NAO";
    I["cEnq"] = "999";
    // Billing charges IPI only as a taxed line (outbound situation 50); an
    // item without it, its group charging none or the note's total leaving
    // the IPI out, goes untaxed (53), the situation the framing code 999
    // fits (the service refuses an exemption, 52, under it). Rate, base and
    // value are its NF-e item's, which add up to the IPI the total carries.
    const double aliquotaIpi = Numero(q, "ALIQUOTA_IPI_NFE");
    I["CST_IPI"] = aliquotaIpi > 0 ? "50" : "53";
    I["vIPI"] = Decimal(valor("vIPI", Numero(q, "VALOR_IPI_NFE"), 2), 2);
    I["vBCIPI"] = Decimal(valor("vBCIPI", Numero(q, "BASE_CALCULO_IPI"), 2), 2);
    I["pIPI"] = Decimal(aliquotaIpi, 2);
    auto contribuicao = [&](const char* aliquotaCampo, double imposto, const char* tag, const char* cstCampo,
                            const char* vbc, const char* p, const char* v, const char* qbc, const char* valiq) {
        const double a = Numero(q, aliquotaCampo);
        const std::string c = a > 0 ? "01" : "07";
        I[tag] = TagContribuicao(c);
        I[cstCampo] = c;
        I[vbc] = Decimal(vProd, 2);
        I[p] = Decimal(a, 2);
        I[v] = Decimal(valor(v, imposto, 2), 2);
        I[qbc] = Decimal(Lotes ? base : tipoUnidade == "P" ? peso : quantidade, 4);
        I[valiq] = Decimal(valor(valiq, imposto, 4), 4);
    };
    contribuicao("ALIQUOTA_PIS", Pis, "TAG_Q", "CST_PIS", "vBC_PIS", "pPIS", "vPIS", "qBCProd", "vAliqProd");
    contribuicao("ALIQUOTA_COFINS", Cofins, "TAG_S", "CST_CONFINS", "vBC_COFINS", "pCOFINS", "vCOFINS",
                 "qBCProd_COFINS", "vAliqProd_COFINS");
    return I;
}

// The item rows of a billing invoice, in the order of the item query: one
// per item, and one per batch of an item weighed in batches; an item sold
// by the unit (qCom its quantity) gives one row however many boxes it has,
// or its quantity and value would repeat per box.
std::vector<TCampos> ItensFaturamento(db::TDataSet& itens, bool IcmsNaNota, int Ambiente) {
    // The PIS and COFINS shares are the items', before any batch split.
    auto pis = PartesDaNatureza(itens, "ALIQUOTA_PIS", "PIS_DA_NATUREZA");
    auto cofins = PartesDaNatureza(itens, "ALIQUOTA_COFINS", "COFINS_DA_NATUREZA");
    // each item's batch weights, in the order of its rows
    std::map<double, std::vector<oraemu::Decimal>> lotes;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        if (Nulo(itens, "ID_LOTE")) continue;
        lotes[Numero(itens, "ID_ITEM_SAIDA_PRODUTO")].push_back(Exato(Numero(itens, "PESO_LOTE")));
    }
    std::vector<TCampos> linhas;
    std::optional<double> anterior;
    std::optional<TRateioLotes> rateio;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const double item = Numero(itens, "ID_ITEM_SAIDA_PRODUTO");
        const bool porLote = Texto(itens, "TIPO_UNIDADE_MEDIDA") != "U" && !Nulo(itens, "ID_LOTE");
        if (item == anterior) {
            if (!porLote) continue;
        } else {
            anterior = item;
            rateio.reset();
            if (porLote) rateio.emplace(lotes[item]);
        }
        if (rateio) rateio->Linha();
        linhas.push_back(ItemFaturamento(itens, IcmsNaNota, Ambiente, pis[item].ToDouble(), cofins[item].ToDouble(),
                                         rateio ? &*rateio : nullptr));
    }
    return linhas;
}

std::vector<std::string> ObservacoesGruposIcms(double Categoria, double Nota, const std::string& Uf);
// The observations, each followed by one blank.
std::string ComBrancos(const std::vector<std::string>& Observacoes) {
    std::string r;
    for (const auto& o : Observacoes) r += o + " ";
    return r;
}

// The extra text of a billing invoice: the ICMS a public body keeps (not
// on manual invoices), the
// tax rows by nature, the observations of the ICMS groups.
std::string TextoExtraFaturamento(db::TDataSet& nota, db::TDataSet& itens, bool Avulsa) {
    std::string extra;
    const double sequencial = Numero(nota, "SEQUENCIAL_NOTA");
    if (!Avulsa && Numero(nota, "VENDA_ORGAO_PUBLICO") == 1) {
        oraemu::Decimal total;
        double anterior = -1;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            // An item with batches has a row per batch: it counts once.
            const double item = Numero(itens, "ID_ITEM_SAIDA_PRODUTO");
            if (item == anterior) continue;
            anterior = item;
            const double base = TributaIcms(CstIcms(itens)) ? TotalItem(itens) : 0;
            const double reducao = Numero(itens, "ALIQUOTA_REDUCAO");
            const double reduzida = Arredonda(Exato(base) - Exato(Arredonda(U_Geral::Percentual(Exato(base), Exato(reducao)), 2)), 2);
            total = total + U_Geral::Percentual(Exato(reduzida), Exato(Numero(itens, "ALIQUOTA_ICMS"))).Round(2);
        }
        extra += "VALOR DO ICMS DESCONTADO R$ " + Dinheiro(total.ToDouble()) + " ";
    }
    if (Numero(nota, "CALCULA_ICMS_SOBRE_FRETE") == 0 && Numero(nota, "CATEGORIA_SEROSA") == 0) {
        const std::unique_ptr<db::TQuery> q(NovaConsulta(nullptr, "", {{
            "SELECT /*PRG #8110*/ DISTINCT TS.CODIGO_NATUREZA_OPERACAO, TS.CODIGO_TIPO_IMPOSTO,",
            "       TS.BASE_CALCULO, TS.IMPOSTO_DEBITADO, TS.ALIQUOTA, TS.OBSERVACOES",
            "  FROM KORVA_FIS.TRIBUTACAO_SAIDA TS",
            " WHERE TS.SEQUENCIAL_NOTA_SAIDA = :NOTA AND TS.CODIGO_TIPO_IMPOSTO IN (1, 3, 4)",
            "   AND TS.CODIGO_TIPO_TRIBUTACAO = 1",
            " ORDER BY TS.CODIGO_NATUREZA_OPERACAO, TS.CODIGO_TIPO_IMPOSTO"}}));
        q->ParamByName("NOTA").SetValue(sequencial);
        q->Open();
        for (; !q->Eof(); q->Next()) {
            const double natureza = Numero(*q, "CODIGO_NATUREZA_OPERACAO");
            const int imposto = static_cast<int>(Numero(*q, "CODIGO_TIPO_IMPOSTO"));
            const std::string nat = natureza == std::floor(natureza) ? Inteiro(natureza) : rtl::FormatFloat("0.0", natureza);
            extra += "Nat. Op.: " + nat + " Base Calc. Prod.: " + Dinheiro(Numero(*q, "BASE_CALCULO")) + " Valor " +
                     (imposto == 1 ? "ICMS" : imposto == 3 ? "PIS" : "COFINS") +
                     " Prod.: " + Dinheiro(Numero(*q, "IMPOSTO_DEBITADO")) + " Aliq.: " + Dinheiro(Numero(*q, "ALIQUOTA")) +
                     " " + rtl::Copy(Texto(*q, "OBSERVACOES"), 1, 20) + "; " + " ";
        }
    }
    extra += ComBrancos(
        ObservacoesGruposIcms(Numero(nota, "SEQUENCIAL_CATEGORIA_PEDIDO"), sequencial, Texto(nota, "DEST_UF")));
    return CortaTextoExtra(extra);
}

// The observations of the ICMS group lines of an outbound note's category,
// of its products' groups (billed items or, on a manual invoice, service
// lines) and of the region of the recipient's state.
std::vector<std::string> ObservacoesGruposIcms(double Categoria, double Nota, const std::string& Uf) {
    std::vector<std::string> observacoes;
    const std::unique_ptr<db::TQuery> g(NovaConsulta(nullptr, "", {{
        "SELECT /*PRG #8110*/ DISTINCT IG.OBSERVACAO",
        "  FROM KORVA_VEN.ITEM_GRUPO_ICMS IG, KORVA_MAT.ESTADO ES",
        " WHERE IG.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA",
        "   AND IG.SEQUENCIAL_GRUPO_ICMS IN (SELECT P.SEQUENCIAL_GRUPO_ICMS",
        "          FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_VEN.PRODUTO P",
        "         WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        "        UNION",
        "        SELECT P.SEQUENCIAL_GRUPO_ICMS",
        "          FROM KORVA_MAT.ITEM_NOTA_SERVICO S, KORVA_VEN.PRODUTO P",
        "         WHERE S.SEQUENCIAL_NOTA_SAIDA = :NOTA AND P.CODIGO_PRODUTO = S.CODIGO_PRODUTO)",
        "   AND ES.UF = :UF AND IG.DESTINO = ES.CODIGO_REGIAO_UF",
        "   AND IG.OBSERVACAO IS NOT NULL",
        " ORDER BY IG.OBSERVACAO"}}));
    g->ParamByName("CATEGORIA").SetValue(Categoria);
    g->ParamByName("NOTA").SetValue(Nota);
    g->ParamByName("UF").SetValue(Uf);
    g->Open();
    for (; !g->Eof(); g->Next()) observacoes.push_back(Texto(*g, "OBSERVACAO"));
    return observacoes;
}

// ---- inbound notes of supplies ("ES") ---------------------------------------------------

TCampos NotaEntradaSuprimento(db::TDataSet& q, double NumeroNota) {
    TCampos N;
    Identificacao(q, N, NumeroNota);
    N["mod"] = Texto(q, "MODELO").empty() ? "55" : Texto(q, "MODELO");
    N["tpNF"] = "0";
    N["indPag"] = "0";
    Emitente(q, N);
    const bool fazenda = !Nulo(q, "ID_PROPRIEDADE_RURAL");
    const std::string tipoEntidade = Texto(q, "DEST_TIPO_PESSOA");
    N["xNomedest"] = Campo(rtl::Copy(Texto(q, "DEST_NOME"), 1, 60));
    N["IEdest"] = Campo(Texto(q, fazenda ? "FAZ_IE" : "DEST_IE"));
    N["ISUF"] = " ";
    N["TAG_E02_03"] = tipoEntidade == "J" ? "02" : "03";
    N["CNPJdest"] = Documento(Texto(q, "DEST_CGC"), tipoEntidade == "J" ? "J" : "F");
    N["xLgrdest"] = Campo(rtl::Copy(Texto(q, fazenda ? "FAZ_ENDERECO" : "DEST_ENDERECO"), 1, 60));
    const bool ruaDaFazenda = fazenda && !Texto(q, "FAZ_ENDERECO").empty();
    N["nrodest"] = ruaDaFazenda || Texto(q, "DEST_NUMERO").empty() ? "SN" : Texto(q, "DEST_NUMERO");
    N["xBairrodest"] = Campo(rtl::Copy(Texto(q, fazenda ? "FAZ_BAIRRO" : "DEST_BAIRRO"), 1, 60));
    Municipio(q, N, "dest", "DEST_", false);
    N["CEPdest"] = Campo(SemCaracteres(Texto(q, fazenda ? "FAZ_CEP" : "DEST_CEP"), "-"));
    N["cPaisdest"] = "1058";
    N["xPaisdest"] = "BRASIL";
    N["fonedest"] = Campo(Fone(Texto(q, "DEST_FONE").empty() ? Texto(q, "FAZ_FONE") : Texto(q, "DEST_FONE")));

    // The carrier as the note names it, never the partner or the company.
    TotaisETransporte(q, N, false);

    std::string inf = rtl::Trim(Texto(q, "OBSERVACOES_ADICIONAIS"));
    if (!inf.empty()) inf += ". ";
    inf += rtl::Copy(SemQuebras(rtl::Trim(Texto(q, "OBSERVACOES"))), 1, 255);
    N["infCpl"] = Campo(SemQuebras(inf));
    return N;
}

// Each inbound item's share of the discount typed on the note's header, in
// the order of the item query: the header's discount shared by the shares
// the items hold of it (DESCONTO_NOTA, stored without a scale), to the cent
// by the largest remainder, so that the items' discounts add up to the
// note's (the tax service refuses an NF-e whose items do not). Empty when the
// items hold no share of it, or their query reads none.
std::vector<oraemu::Decimal> PartesDoDescontoDaNota(db::TDataSet& itens, db::TDataSet& nota) {
    if (!itens.FindField("DESCONTO_NOTA")) return {};
    std::vector<oraemu::Decimal> pesos;
    oraemu::Decimal soma;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        pesos.push_back(Exato(Numero(itens, "DESCONTO_NOTA")));
        soma = soma + pesos.back();
    }
    if (soma.Sign() <= 0) return {};
    return U_Geral::RateiaPorMaioresRestos(Exato(Numero(nota, "VDESC")).Round(2), pesos, 2);
}

// An inbound item: its own quantities, price and taxes; `DescontoNota` its
// share of the note's discount (PartesDoDescontoDaNota).
TCampos ItemEntradaSuprimento(db::TDataSet& q, bool IcmsNaNota, const oraemu::Decimal& DescontoNota) {
    TCampos I;
    auto valor = [&](const char* campo, int casas) { return Decimal(Numero(q, campo), casas); };
    auto semZero = [&](const char* campo) {
        return Numero(q, campo) == 0 ? std::string(" ") : Decimal(Numero(q, campo), 2);
    };
    const std::string detalhes = Texto(q, "DETALHES");
    const std::string cst = CstIcms(q);
    I["infAdProd"] = " ";
    I["cProd"] = Campo(Texto(q, "CODIGO_MATERIAL"));
    I["xProd"] = Campo(rtl::Copy(detalhes.empty() ? Texto(q, "DESCRICAO") : detalhes, 1, 120));
    I["NCM"] = ZerosEsquerda(SemCaracteres(Texto(q, "CODIGO_NCM"), "."), 8);
    I["CFOP"] = Campo(Cfop(Numero(q, "CODIGO_NATUREZA_OPERACAO")));
    I["uCom"] = I["uTrib"] = Campo(Texto(q, "UNIDADE_ENTRADA"));
    I["qCom"] = I["qTrib"] = valor("QUANTIDADE", 4);
    // The item's price to the decimals that keep its quantity at it within
    // the cent of its value: supply prices often carry more than four.
    I["vUnCom"] = I["vUnTrib"] =
        PrecoUnitario(Exato(Numero(q, "VALOR_UNITARIO")), Numero(q, "QUANTIDADE"), Numero(q, "VALOR_TOTAL"));
    I["vProd"] = valor("VALOR_TOTAL", 2);
    // An item states apart the discount it carries, its own or its share of
    // the note's (they exclude each other); its vProd stays gross of both.
    if (q.FindField("VALOR_DESCONTO_ITEM")) {
        const oraemu::Decimal desconto = Exato(Numero(q, "VALOR_DESCONTO_ITEM")).Round(2) + DescontoNota;
        I["vDesc"] = desconto.Sign() == 0 ? std::string(" ") : Decimal(desconto.ToDouble(), 2);
    }
    I["TAG_N"] = TagIcms(cst);
    I["CST"] = cst;
    I["orig"] = "0";
    I["modBC"] = "3";
    I["vBC"] = IcmsNaNota ? valor("BASE_CALCULO_ICMS", 2) : std::string("0.00");
    I["pICMS"] = valor("ALIQUOTA_ICMS", 2);
    I["vICMS"] = valor("VALOR_ICMS", 2);
    I["pRedBC"] = semZero("ALIQUOTA_REDUCAO");
    I["modBCST"] = "3";
    I["pRedBCST"] = semZero("ALIQUOTA_REDUCAO_ST");
    I["vBCST"] = valor("BASE_CALCULO_ICMS_ST", 2);
    I["pICMSST"] = valor("ALIQUOTA_ICMS_ST", 2);
    I["vICMSST"] = valor("VALOR_ICMS_ST", 2);
    I["CRIA_TAG_O"] = Numero(q, "RECUPERA_IPI") == 1 ? "SIM" : "NAO";
    I["cEnq"] = "999";
    // Without a situation of its own the item goes untaxed, as above.
    I["CST_IPI"] = Texto(q, "CODIGO_SITUACAO_IPI").empty() ? "53" : ZerosEsquerda(Texto(q, "CODIGO_SITUACAO_IPI"), 2);
    I["vIPI"] = valor("VALOR_IPI", 2);
    I["vBCIPI"] = valor("BASE_CALCULO_IPI", 2);
    I["pIPI"] = valor("ALIQUOTA_IPI", 2);
    const double quantidade = Numero(q, "QUANTIDADE");
    auto contribuicao = [&](const char* situacao, const char* base, const char* aliquota, const char* v,
                            const char* tag, const char* cstCampo, const char* vbc, const char* p, const char* vc,
                            const char* qbc, const char* valiq) {
        const std::string c = Texto(q, situacao).empty() ? "07" : ZerosEsquerda(Texto(q, situacao), 2);
        I[tag] = TagContribuicao(c);
        I[cstCampo] = c;
        I[vbc] = valor(base, 2);
        I[p] = valor(aliquota, 2);
        I[vc] = valor(v, 2);
        I[qbc] = Decimal(quantidade, 4);
        // By quantity the rate is the tax per unit in reais, so that the
        // quantity times it gives the tax.
        I[valiq] = Decimal(quantidade != 0 ? Numero(q, v) / quantidade : 0.0, 4);
    };
    contribuicao("CODIGO_SITUACAO_PIS", "BASE_CALCULO_PIS", "ALIQUOTA_PIS", "VALOR_PIS", "TAG_Q", "CST_PIS", "vBC_PIS",
                 "pPIS", "vPIS", "qBCProd", "vAliqProd");
    contribuicao("CODIGO_SITUACAO_COFINS", "BASE_CALCULO_COFINS", "ALIQUOTA_COFINS", "VALOR_COFINS", "TAG_S",
                 "CST_CONFINS", "vBC_COFINS", "pCOFINS", "vCOFINS", "qBCProd_COFINS", "vAliqProd_COFINS");
    return I;
}

}  // namespace

}  // namespace U_NFe

namespace {
// The conference's item columns: the view hands the unit price as text with a point.
const std::string kItensDaConferencia = "       I.QUANTIDADE_COMERCIAL, " +
                                        foundation::SqlNumeroComPonto("I.VALOR_UNITARIO_COMERCIAL") +
                                        " VALOR_UNITARIO, I.VALOR_TOTAL";
}  // namespace

TF_NFe::TF_NFe(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    using namespace vcl;
    SetName("F_NFe");
    SetCaption(" Nota Fiscal Eletrônica");
    Width = 420;
    Height = 150;
    Position = poScreenCenter;
    ClearOnFree(F_NFe);

    Q_NF_Faturamento = U_NFe::NovaConsulta(
        this, "Q_NF_Faturamento",
        {U_NFe::kIdentificacaoSaida,
         {"       TO_CHAR(NVL(N.DATA_SAIDA, R.DATA_SAIDA), 'YYYY-MM-DD') DSAIENT, NVL(CP.TIPO_CONDICAO, 0) INDPAG,"},
        U_NFe::kColunasEmitente,
        U_NFe::kColunasCliente,
        {"       PR.ID_PROPRIEDADE_RURAL, KORVA.COMPLETAR_IE(PR.INSCRICAO_ESTADUAL, PR.UF, 'J') FAZ_IE,",
         "       PR.ENDERECO FAZ_ENDERECO, PR.CEP FAZ_CEP, PCI.CODIGO_MUNICIPIO_IBGE FAZ_CMUN, PCI.DESCRICAO FAZ_CIDADE,",
         "       NVL(PCI.UF, PR.UF) FAZ_UF, PR.FONE FAZ_FONE,",
         "       LE.SEQUENCIAL_LOCAL_ENTREGA, LE.ENDERECO ENTR_ENDERECO, LE.NUMERO ENTR_NUMERO, LE.BAIRRO ENTR_BAIRRO,",
         "       LCI.CODIGO_MUNICIPIO_IBGE ENTR_CMUN, NVL(LCI.DESCRICAO, LE.CIDADE) ENTR_CIDADE, NVL(LCI.UF, LE.UF) ENTR_UF,"},
        U_NFe::kTotaisSaida,
        // The ST, IPI and freight the note's total carries, as billing put
        // them in its NF-e record by the company's rule for the total; the
        // discounts it takes off: its discount rows, a meat plant's without
        // the special ones ('ES').
        {"       NF.VALOR_BASE_ICMS_ST VBCST_ICMS, NF.VALOR_ICMS_ST VST, NF.VALOR_IPI VIPI, NF.VALOR_FRETE VFRETE,",
         "       (SELECT NVL(SUM(D.VALOR), 0) FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D",
         "         WHERE D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
         "           AND (NVL(UPPER(E.RAMO_ATIVIDADE), ' ') NOT IN ('FRIG', 'SOAP') OR NVL(D.TIPO, ' ') <> 'ES')) VDESC,",
         "       N.ALIQUOTA_FRETE, N.SEQUENCIAL_TRANSPORTADORA,",
         "       R.PLACA_VEICULO PLACA, R.UF_PLACA, R.NUMERO_LACRE, N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES, N.MARCA,",
         "       N.PESO_LIQUIDO, N.PESO_BRUTO, P.EXIBE_PESO_NFE_SAIDA EXIBE_PESO,",
         "       P.IMPRIME_ICMS_FRETE_NOTA, P.UTILIZA_SELO_FISCAL, N.SELO_FISCAL, N.OBSERVACOES, N.OBSERVACOES_CORPO,",
         "       N.OBSERVACOES_ADICIONAIS, PD.NUMERO_PEDIDO, PD.ORDEM_CARREGAMENTO, F.NOME MOTORISTA,",
         "       CAT.SEQUENCIAL_CATEGORIA_PEDIDO, CAT.VALIDA_SUFRAMA, CAT.VENDA_ORGAO_PUBLICO,",
         "       CAT.CALCULA_ICMS_SOBRE_FRETE, CAT.CATEGORIA_SEROSA, E.SIF EMIT_SIF",
         "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.ROMANEIO R, KORVA_VEN.PEDIDO PD, KORVA_VEN.CATEGORIA_PEDIDO CAT,",
         "       KORVA_RH.FUNCIONARIO F, KORVA_FIS.EMPRESA E, KORVA_FIN.CEP ECEP, KORVA_FIN.CIDADE ECI,",
         "       KORVA_FIN.CLIENTE C, KORVA_VEN.ENTIDADE EN, KORVA_FIN.CEP CCEP, KORVA_FIN.CIDADE CCI, KORVA_FIS.PAIS PA,",
         "       KORVA_AGR.PROPRIEDADE_RURAL PR, KORVA_FIN.CEP PCEP, KORVA_FIN.CIDADE PCI,",
         "       KORVA_FIN.LOCAL_ENTREGA LE, KORVA_FIN.CEP LCEP, KORVA_FIN.CIDADE LCI,",
         "       KORVA_VEN.TRANSPORTADORA T, KORVA_VEN.ENTIDADE TE, KORVA_VEN.CONDICAO_PAGAMENTO CP,",
         "       KORVA_VEN.PARAMETROS P, KORVA_NFE.NOTA_FISCAL NF",
         " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
         "   AND R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO AND NF.ID_NOTA_FISCAL(+) = N.ID_NOTA_FISCAL",
         "   AND PD.SEQUENCIAL_PEDIDO(+) = N.SEQUENCIAL_PEDIDO",
         "   AND CAT.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO",
         "   AND F.CODIGO_FUNCIONARIO(+) = R.CODIGO_MOTORISTA",
         "   AND LE.SEQUENCIAL_LOCAL_ENTREGA(+) = PD.SEQUENCIAL_LOCAL_ENTREGA",
         "   AND LCEP.CEP(+) = LE.CEP AND LCI.ID_CIDADE(+) = LCEP.CODIGO_CIDADE",
         "   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO(+) = PD.SEQUENCIAL_CONDICAO_PAGAMENTO"},
        U_NFe::kCondicoesCliente,
        U_NFe::kCondicoesFazenda,
        U_NFe::kCondicoesEmitente,
        U_NFe::kTransportadoraDaNota,
        {"   AND EXISTS (SELECT 1 FROM KORVA_FIS.TRIBUTACAO_SAIDA TS",
         "                WHERE TS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)",
         "   AND (P.IDENTIFICACAO_AMBIENTE_NFE = 2",
         "        OR (P.IDENTIFICACAO_AMBIENTE_NFE = 1 AND CAT.GERA_DOC_SEM_VALIDADE_FISCAL <> 1))",
         " ORDER BY N.NOTA_SAIDA"}});
// VALOR (the rate, the tax) of the note's tax rows T of type TIPO (3 PIS,
// 4 COFINS) for the item's nature, under the name NOME.
#define FAT_DA_NATUREZA(T, TIPO, VALOR, NOME)                                                                          \
    "       (SELECT " VALOR " FROM KORVA_FIS.TRIBUTACAO_SAIDA " T,                                                    \
        "         WHERE " T ".SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND " T ".CODIGO_TIPO_IMPOSTO = " TIPO, \
        "           AND " T ".CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO) " NOME
    Q_NFItem_Faturamento = U_NFe::NovaConsulta(
        this, "Q_NFItem_Faturamento",
        {{"SELECT /*PRG #8110*/ I.ID_ITEM_SAIDA_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO_EXPORTACAO,",
         "       CF.CODIGO_NCM, I.CODIGO_NATUREZA_OPERACAO, I.CODIGO_UNIDADE_MEDIDA UNIDADE_ITEM, PR.CODIGO_UNIDADE_MEDIDA UNIDADE_PRODUTO,",
         "       PR.CODIGO_UNIDADE_PESO UNIDADE_PESO_PRODUTO,",
         "       I.TIPO_UNIDADE_MEDIDA, I.QUANTIDADE, I.PESO, L.ID_ITEM_SAIDA_PRODUTO_LOTE ID_LOTE, L.PESO PESO_LOTE,",
         "       I.VALOR_UNITARIO, I.DESCONTO, I.VALOR_TOTAL, I.CODIGO_SITUACAO_TRIBUTARIA CST_ICMS, I.ALIQUOTA_ICMS,",
         "       I.ALIQUOTA_REDUCAO, I.BASE_CALCULO BASE_ICMS, I.ALIQUOTA_ICMS_NFE, I.VALOR_ICMS_NFE,",
         "       NI.ALIQUOTA_IPI ALIQUOTA_IPI_NFE, NI.BASE_IPI BASE_CALCULO_IPI, NI.VALOR_IPI VALOR_IPI_NFE,",
         "       NI.VALOR_FRETE FRETE_NFE,",
         "       NI.MODALIDADE_BC_ST, NI.REDUCAO_BC_ST, NI.BASE_ICMS_ST, NI.ALIQUOTA_ICMS_ST, NI.VALOR_ICMS_ST,",
         "       C.UF DEST_UF, (SELECT MAX(CK.RECUPERA_IPI) FROM KORVA.CONFIG_KORVA CK) RECUPERA_IPI,",
         "       (SELECT MAX(IP.PRECO) FROM KORVA_VEN.ITEM_PRECO IP, KORVA.CONFIG_KORVA CP",
         "         WHERE IP.SEQUENCIAL_TABELA_PRECO = CP.TABELA_PAUTA AND IP.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
         "           AND IP.PRECO > 0) PRECO_PAUTA,",
         FAT_DA_NATUREZA("T3", "3", "MAX(T3.ALIQUOTA)", "ALIQUOTA_PIS,"),
         FAT_DA_NATUREZA("T3", "3", "SUM(T3.IMPOSTO_DEBITADO)", "PIS_DA_NATUREZA,"),
         FAT_DA_NATUREZA("T4", "4", "MAX(T4.ALIQUOTA)", "ALIQUOTA_COFINS,"),
         FAT_DA_NATUREZA("T4", "4", "SUM(T4.IMPOSTO_DEBITADO)", "COFINS_DA_NATUREZA"),
         "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE L, KORVA_VEN.PRODUTO PR,",
         "       KORVA_FIS.CLASSIFICACAO_FISCAL CF, KORVA_MAT.NOTA_SAIDA N, KORVA_FIN.CLIENTE C,",
         "       KORVA_NFE.ITEM_NOTA NI",
         " WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA",
         "   AND L.ID_ITEM_SAIDA_PRODUTO(+) = I.ID_ITEM_SAIDA_PRODUTO",
         "   AND NI.ID_ITEM_NOTA(+) = I.ID_ITEM_NOTA",
         "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
         "   AND CF.ID_CLASSIFICACAO_FISCAL(+) = PR.ID_CLASSIFICACAO_FISCAL",
         "   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE",
         " ORDER BY I.ID_ITEM_SAIDA_PRODUTO, L.ID_ITEM_SAIDA_PRODUTO_LOTE"}});
#undef FAT_DA_NATUREZA
    Q_NF_EntradaSuprimento = U_NFe::NovaConsulta(
        this, "Q_NF_EntradaSuprimento",
        {U_NFe::kIdentificacaoEntrada,
         {"       MD.CODIGO MODELO,"},
         U_NFe::kColunasEmitente,
         U_NFe::kColunasEntidade,
         U_NFe::kColunasFazendaPec,
         U_NFe::kTotaisEntrada,
         U_NFe::kVolumesItensEntrada,
         U_NFe::kVolumesEntrada,
         U_NFe::kTabelasCategoriaEntrada,
         U_NFe::kTabelasEntidade,
         U_NFe::kFazendaPec,
         {" WHERE N.SEQUENCIAL_NOTA_ENTRADA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)"},
         U_NFe::kCondicoesEmitente,
         U_NFe::kTransportadoraDaNota,
         U_NFe::kCondicoesEntidade,
         U_NFe::kCondicoesCategoriaEntrada,
         {" ORDER BY N.NOTA_ENTRADA"}});
    Q_NFItem_EntradaSuprimento = U_NFe::NovaConsulta(
        this, "Q_NFItem_EntradaSuprimento",
        {{"SELECT /*PRG #8110*/ I.SEQUENCIAL_ITEM_ENTRADA, I.CODIGO_MATERIAL, M.NOME DESCRICAO, I.DETALHES, CF.CODIGO_NCM,",
          "       I.CODIGO_NATUREZA_OPERACAO, I.UNIDADE_ENTRADA, I.QUANTIDADE,",
          // the supplier's invoice, not the stock cost (VALOR_UNITARIO) nor the
          // total with IPI and ST (VALOR_TOTAL): the gross merchandise, its
          // discount apart, at its price in the entry unit the item states
          "       CASE WHEN NVL(I.QUANTIDADE, 0) <> 0",
          "            THEN (NVL(I.VALOR_MERCADORIA, 0) + NVL(I.VALOR_DESCONTO_ITEM, 0)) / I.QUANTIDADE",
          "            ELSE I.VALOR_UNITARIO_ITEM END VALOR_UNITARIO,",
          "       NVL(I.VALOR_MERCADORIA, 0) + NVL(I.VALOR_DESCONTO_ITEM, 0) VALOR_TOTAL, I.VALOR_DESCONTO_ITEM,",
          "       I.DESCONTO_NOTA,"},
         U_NFe::kImpostosItemEntrada,
         {"  FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.MATERIAL M, KORVA_FIS.CLASSIFICACAO_FISCAL CF",
          " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
          "   AND CF.ID_CLASSIFICACAO_FISCAL(+) = M.ID_CLASSIFICACAO_FISCAL",
          " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA"}});

    // Cooperative members' milk: the supplies' note with the cooperative's
    // property, the milk kinds that print on notes grouped by price.
    Q_NF_Cooperados = U_NFe::NovaConsulta(
        this, "Q_NF_Cooperados",
        {U_NFe::kIdentificacaoEntrada,
         {"       MD.CODIGO MODELO,"},
         U_NFe::kColunasEmitente,
         U_NFe::kColunasEntidade,
         {"       PR.ENDERECO FAZ_ENDERECO, PR.BAIRRO FAZ_BAIRRO, PR.CEP FAZ_CEP, PR.TELEFONE FAZ_FONE,"},
         U_NFe::kTotaisEntrada,
         U_NFe::kVolumesItensEntrada,
         U_NFe::kVolumesEntrada,
         U_NFe::kTabelasCategoriaEntrada,
         U_NFe::kTabelasEntidade,
         {"       KORVA_COOP.PROPRIEDADE_RURAL PR",
          " WHERE N.SEQUENCIAL_NOTA_ENTRADA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)"},
         U_NFe::kCondicoesEmitente,
         U_NFe::kTransportadoraDaNota,
         U_NFe::kCondicoesEntidade,
         U_NFe::kCondicoesCategoriaEntrada,
         {" ORDER BY N.NOTA_ENTRADA"}});
    // Milk carries no ICMS, PIS, COFINS or IPI of its own on the member's note.
    Q_NFItem_Cooperados = U_NFe::NovaConsulta(
        this, "Q_NFItem_Cooperados",
        {{"SELECT /*PRG #8110*/ TO_CHAR(L.ID_LEITE) CODIGO_MATERIAL, L.DESCRICAO, NULL DETALHES, CF.CODIGO_NCM,",
          "       R.CODIGO_NATUREZA_OPERACAO, 'LT' UNIDADE_ENTRADA, SUM(R.QUANTIDADE_CONVERTIDA) QUANTIDADE,",
          "       R.VALOR_UNITARIO, ROUND(SUM(R.QUANTIDADE_CONVERTIDA) * R.VALOR_UNITARIO, 2) VALOR_TOTAL,",
          "       '40' CST_ICMS, 0 BASE_CALCULO_ICMS, 0 ALIQUOTA_ICMS, 0 VALOR_ICMS, 0 ALIQUOTA_REDUCAO,",
          "       0 BASE_CALCULO_ICMS_ST, 0 ALIQUOTA_ICMS_ST, 0 VALOR_ICMS_ST, 0 ALIQUOTA_REDUCAO_ST,",
          "       '52' CODIGO_SITUACAO_IPI, 0 BASE_CALCULO_IPI, 0 ALIQUOTA_IPI, 0 VALOR_IPI,",
          "       '07' CODIGO_SITUACAO_PIS, 0 BASE_CALCULO_PIS, 0 ALIQUOTA_PIS, 0 VALOR_PIS,",
          "       '07' CODIGO_SITUACAO_COFINS, 0 BASE_CALCULO_COFINS, 0 ALIQUOTA_COFINS, 0 VALOR_COFINS,",
          "       (SELECT MAX(CK.RECUPERA_IPI) FROM KORVA.CONFIG_KORVA CK) RECUPERA_IPI",
          "  FROM KORVA_COOP.RECEBIMENTO_LEITE R, KORVA_COOP.LEITE L, KORVA_FIS.CLASSIFICACAO_FISCAL CF",
          " WHERE R.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND L.ID_LEITE = R.ID_LEITE AND L.IMPRIME_NOTA = 1",
          "   AND CF.ID_CLASSIFICACAO_FISCAL(+) = L.ID_CLASSIFICACAO_FISCAL",
          " GROUP BY L.ID_LEITE, L.DESCRICAO, CF.CODIGO_NCM, R.CODIGO_NATUREZA_OPERACAO, R.VALOR_UNITARIO",
          " ORDER BY L.ID_LEITE, R.VALOR_UNITARIO"}});

    // Customer returns: the inbound note of the return, its carrier
    // required, the volumes of the returned items.
    Q_NF_DevolucaoSaida = U_NFe::NovaConsulta(
        this, "Q_NF_DevolucaoSaida",
        {U_NFe::kIdentificacaoEntrada,
         {"       NULL MODELO,"},
         U_NFe::kColunasEmitente,
         U_NFe::kColunasEntidade,
         U_NFe::kColunasFazendaPec,
         U_NFe::kTotaisEntrada,
         {"       N.SEQUENCIAL_TRANSPORTADORA, N.PLACA_VEICULO PLACA, N.UF_PLACA,",
          "       (SELECT SUM(DI.QUANTIDADE) FROM KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DN, KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM DI",
          "         WHERE DN.ID_DEVOLUCAO_CLIENTE = DC.ID_DEVOLUCAO_CLIENTE",
          "           AND DI.ID_DEVOLUCAO_CLIENTE_NOTA = DN.ID_DEVOLUCAO_CLIENTE_NOTA) QUANTIDADE_VOLUMES,"},
         U_NFe::kVolumesEntrada,
         {"  FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_VEN.DEVOLUCAO_CLIENTE DC,"},
         U_NFe::kTabelasEntidade,
         U_NFe::kFazendaPec,
         {" WHERE N.SEQUENCIAL_NOTA_ENTRADA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
          "   AND DC.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"},
         U_NFe::kCondicoesEmitente,
         U_NFe::kTransportadoraDaNota,
         U_NFe::kCondicoesEntidade,
         {"   AND EXISTS (SELECT 1 FROM KORVA_VEN.TRANSPORTADORA T2",
          "                WHERE T2.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA)",
          " ORDER BY N.NOTA_ENTRADA"}});
    // The unit the returned product was billed in, as the return's own
    // value is reckoned: its order item's billing unit, else the product's,
    // a product without one going by the kilogram.
    const std::string unidadeFaturada =
        "NVL((SELECT MAX(IP.UNIDADE_MEDIDA_FATURAMENTO) FROM KORVA_MAT.NOTA_SAIDA NSD, KORVA_VEN.ITEM_PEDIDO IP"
        " WHERE NSD.SEQUENCIAL_NOTA_SAIDA = DN.SEQUENCIAL_NOTA_SAIDA AND IP.SEQUENCIAL_PEDIDO = NSD.SEQUENCIAL_PEDIDO"
        " AND NVL(IP.SEQUENCIAL_PRODUTO_FATURAMENTO, IP.SEQUENCIAL_PRODUTO) = I.SEQUENCIAL_PRODUTO),"
        " NVL(PR.CODIGO_UNIDADE_MEDIDA, 'KG'))";
    const std::string porQuilo = "DECODE(" + unidadeFaturada + ", 'KG', 1, 0) = 1";
    // by the kilogram the weight, else the count returned
    const std::string unidadeDevolvida =
        "       CASE WHEN " + porQuilo + " THEN 'KG' ELSE PR.CODIGO_UNIDADE_MEDIDA END UNIDADE_ENTRADA,";
    const std::string quantidadeDevolvida = "       CASE WHEN " + porQuilo + " THEN I.PESO ELSE I.QUANTIDADE END QUANTIDADE,";
    Q_NFItem_DevolucaoSaida = U_NFe::NovaConsulta(
        this, "Q_NFItem_DevolucaoSaida",
        {{"SELECT /*PRG #8110*/ I.ID_DEVOLUCAO_CLIENTE_ITEM, TO_CHAR(PR.CODIGO_PRODUTO) CODIGO_MATERIAL, PR.DESCRICAO,",
          "       NULL DETALHES, CF.CODIGO_NCM, I.CODIGO_NATUREZA_OPERACAO,",
          unidadeDevolvida.c_str(), quantidadeDevolvida.c_str(),
          "       I.VALOR_UNITARIO, I.VALOR_TOTAL,"},
         U_NFe::kImpostosItem,
         {"  FROM KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM I, KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DN, KORVA_VEN.DEVOLUCAO_CLIENTE DC,",
          "       KORVA_VEN.PRODUTO PR, KORVA_FIS.CLASSIFICACAO_FISCAL CF",
          " WHERE DC.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
          "   AND DN.ID_DEVOLUCAO_CLIENTE = DC.ID_DEVOLUCAO_CLIENTE",
          "   AND I.ID_DEVOLUCAO_CLIENTE_NOTA = DN.ID_DEVOLUCAO_CLIENTE_NOTA",
          "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
          "   AND CF.ID_CLASSIFICACAO_FISCAL(+) = PR.ID_CLASSIFICACAO_FISCAL",
          " ORDER BY I.ID_DEVOLUCAO_CLIENTE_ITEM"}});
    // The outbound notes the customer returns, issued by the company.
    Q_NF_ReferenciadasDevSaida = U_NFe::NovaConsulta(
        this, "Q_NF_ReferenciadasDevSaida",
        {{"SELECT /*PRG #8110*/ DISTINCT 'D' TIPO, NS.SEQUENCIAL_NOTA_SAIDA, NS.SEQUENCIAL_CATEGORIA_PEDIDO, C.UF DEST_UF,",
          "       CASE WHEN NS.ID_NOTA_FISCAL IS NULL THEN NULL",
          "            ELSE KORVA_MAT.CHAVE_ACESSO_NFE(NS.SEQUENCIAL_NOTA_SAIDA, 'S') END REFNFE,",
          "       KORVA.CODIGO_UF_IBGE(E.UF) CUF, TO_CHAR(NS.DATA_EMISSAO, 'YYMM') AAMM, E.CGC CNPJ,",
          "       KORVA.SO_NUMERO(NS.SERIE) SERIE, NS.NOTA_SAIDA NNF,",
          "       ' Nota fiscal Nro. ' || NS.NOTA_SAIDA || ' emitida em: ' || TO_CHAR(NS.DATA_EMISSAO, 'DD/MM/YYYY')",
          "       OBSERVACAO",
          "  FROM KORVA_VEN.DEVOLUCAO_CLIENTE DC, KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DN, KORVA_MAT.NOTA_SAIDA NS,",
          "       KORVA_FIS.EMPRESA E, KORVA_FIN.CLIENTE C",
          " WHERE DC.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
          "   AND DN.ID_DEVOLUCAO_CLIENTE = DC.ID_DEVOLUCAO_CLIENTE",
          "   AND NS.SEQUENCIAL_NOTA_SAIDA = DN.SEQUENCIAL_NOTA_SAIDA AND E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
          "   AND C.CODIGO_CLIENTE(+) = NS.CODIGO_CLIENTE",
          " ORDER BY NS.NOTA_SAIDA"}});

    // Returns to a supplier: the outbound note with the return's carrier,
    // volumes and weights, the supplier as recipient.
    Q_NF_DevolucaoEntrada = U_NFe::NovaConsulta(
        this, "Q_NF_DevolucaoEntrada",
        {U_NFe::kIdentificacaoSaida,
         {"       TO_CHAR(N.DATA_SAIDA, 'YYYY-MM-DD') DSAIENT, 0 INDPAG, NULL MODELO, N.SEQUENCIAL_CATEGORIA_PEDIDO,"},
         U_NFe::kColunasEmitente,
         U_NFe::kColunasEntidade,
         U_NFe::kColunasFazendaPec,
         U_NFe::kTotaisSaida,
         U_NFe::kSubstituicaoEIpiSaida,
         {"       N.DESCONTO VDESC,",
          "       ND.SEQUENCIAL_TRANSPORTADORA, ND.PLACA_VEICULO PLACA, ND.UF_PLACA, ND.QUANTIDADE_VOLUMES,",
          "       ND.ESPECIE_VOLUMES, ND.PESO_LIQUIDO, ND.PESO_BRUTO, P.EXIBE_PESO_NFE_SAIDA EXIBE_PESO,",
          "       N.OBSERVACOES, N.OBSERVACOES_ADICIONAIS",
          "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_MAT.NOTA_DEVOLUCAO ND,"},
         U_NFe::kTabelasEntidade,
         U_NFe::kFazendaPec,
         {" WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
          "   AND ND.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"},
         U_NFe::kCondicoesEmitente,
         {"   AND T.SEQUENCIAL_TRANSPORTADORA(+) = ND.SEQUENCIAL_TRANSPORTADORA AND TE.ID_ENTIDADE(+) = T.ID_ENTIDADE"},
         U_NFe::kCondicoesEntidade,
         {" ORDER BY N.NOTA_SAIDA"}});
    Q_NFItem_DevolucaoEntrada = U_NFe::NovaConsulta(
        this, "Q_NFItem_DevolucaoEntrada",
        {{"SELECT /*PRG #8110*/ I.ID_ITEM_NOTA_DEVOLUCAO, 'CFOP' || ND.CODIGO_NATUREZA_OPERACAO CODIGO_MATERIAL,",
          "       M.NOME DESCRICAO, NULL DETALHES, CF.CODIGO_NCM, ND.CODIGO_NATUREZA_OPERACAO, I.UNIDADE UNIDADE_ENTRADA,",
          "       I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_TOTAL,"},
         U_NFe::kImpostosItem,
         {"  FROM KORVA_MAT.ITEM_NOTA_DEVOLUCAO I, KORVA_MAT.NOTA_DEVOLUCAO ND, KORVA_MAT.MATERIAL M,",
          "       KORVA_FIS.CLASSIFICACAO_FISCAL CF",
          " WHERE ND.SEQUENCIAL_NOTA_SAIDA = :NOTA",
          "   AND I.ID_NOTA_DEVOLUCAO = ND.ID_NOTA_DEVOLUCAO",
          "   AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
          "   AND CF.ID_CLASSIFICACAO_FISCAL(+) = M.ID_CLASSIFICACAO_FISCAL",
          " ORDER BY I.ID_ITEM_NOTA_DEVOLUCAO"}});
    // The supplier's inbound notes the return sends goods back on.
    Q_NF_ReferenciadasDevEntrada = U_NFe::NovaConsulta(
        this, "Q_NF_ReferenciadasDevEntrada",
        {{"SELECT /*PRG #8110*/ DISTINCT 'D' TIPO, NE.NOTA_ENTRADA NNF, NE.CHAVE_ACESSO_NFE REFNFE,",
          "       KORVA.CODIGO_UF_IBGE(EN.UF) CUF, TO_CHAR(NE.DATA_EMISSAO, 'YYMM') AAMM, EN.CPF_CNPJ CNPJ,",
          "       KORVA.SO_NUMERO(NE.SERIE) SERIE",
          "  FROM KORVA_MAT.NOTA_DEVOLUCAO ND, KORVA_MAT.ITEM_NOTA_DEVOLUCAO I, KORVA_MAT.NOTA_ENTRADA NE,",
          "       KORVA_MAT.FORNECEDOR FO, KORVA_VEN.ENTIDADE EN",
          " WHERE ND.SEQUENCIAL_NOTA_SAIDA = :NOTA",
          "   AND I.ID_NOTA_DEVOLUCAO = ND.ID_NOTA_DEVOLUCAO",
          "   AND NE.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA",
          "   AND FO.CODIGO_FORNECEDOR(+) = NE.CODIGO_FORNECEDOR AND EN.ID_ENTIDADE(+) = FO.ID_ENTIDADE",
          " ORDER BY NE.NOTA_ENTRADA"}});
    // Manual invoices: the customer or the producer's property, the note's
    // own plate and volumes, the discounts summed.
    Q_NF_Avulsa = U_NFe::NovaConsulta(
        this, "Q_NF_Avulsa",
        {U_NFe::kIdentificacaoSaida,
         {"       TO_CHAR(N.DATA_SAIDA, 'YYYY-MM-DD') DSAIENT, NVL(CP.TIPO_CONDICAO, 0) INDPAG,"},
         U_NFe::kColunasEmitente,
         U_NFe::kColunasCliente,
         {"       PR.ID_PROPRIEDADE_RURAL, KORVA.COMPLETAR_IE(PR.INSCRICAO_PRODUTOR, NVL(PCI.UF, C.UF), 'P') FAZ_IE,",
          "       PR.ENDERECO FAZ_ENDERECO, PR.CEP FAZ_CEP, PCI.CODIGO_MUNICIPIO_IBGE FAZ_CMUN, PCI.DESCRICAO FAZ_CIDADE,",
          "       NVL(PCI.UF, C.UF) FAZ_UF, PR.FONE FAZ_FONE,",
          "       (SELECT SUM(D.VALOR) FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D",
          "         WHERE D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) VDESC,"},
         U_NFe::kTotaisSaida,
         U_NFe::kSubstituicaoEIpiSaida,
         {"       N.SEQUENCIAL_TRANSPORTADORA, N.PLACA_VEICULO PLACA, N.UF_PLACA, N.QUANTIDADE_VOLUMES,",
          "       N.ESPECIE_VOLUMES, N.MARCA, N.PESO_LIQUIDO, N.PESO_BRUTO, P.EXIBE_PESO_NFE_SAIDA EXIBE_PESO,",
          "       N.OBSERVACOES, N.OBSERVACOES_CORPO, N.OBSERVACOES_ADICIONAIS, CAT.SEQUENCIAL_CATEGORIA_PEDIDO,",
          "       CAT.NOTA_COMPLEMENTO, CAT.CALCULA_ICMS_SOBRE_FRETE, CAT.CATEGORIA_SEROSA",
          "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.PEDIDO PD, KORVA_VEN.CONDICAO_PAGAMENTO CP,",
          "       KORVA_VEN.CATEGORIA_PEDIDO CAT, KORVA_FIS.EMPRESA E, KORVA_FIN.CEP ECEP, KORVA_FIN.CIDADE ECI,",
          "       KORVA_FIN.CLIENTE C, KORVA_VEN.ENTIDADE EN, KORVA_FIN.CEP CCEP, KORVA_FIN.CIDADE CCI, KORVA_FIS.PAIS PA,",
          "       KORVA_PEC.PROPRIEDADE_RURAL PR, KORVA_FIN.CEP PCEP, KORVA_FIN.CIDADE PCI,",
          "       KORVA_VEN.TRANSPORTADORA T, KORVA_VEN.ENTIDADE TE, KORVA_VEN.PARAMETROS P",
          " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
          "   AND PD.SEQUENCIAL_PEDIDO(+) = N.SEQUENCIAL_PEDIDO",
          "   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO(+) = PD.SEQUENCIAL_CONDICAO_PAGAMENTO",
          "   AND CAT.SEQUENCIAL_CATEGORIA_PEDIDO(+) = N.SEQUENCIAL_CATEGORIA_PEDIDO"},
         U_NFe::kCondicoesCliente,
         U_NFe::kCondicoesFazenda,
         U_NFe::kCondicoesEmitente,
         U_NFe::kTransportadoraDaNota,
         {" ORDER BY N.NOTA_SAIDA"}});
    Q_NFItem_Avulsa = U_NFe::NovaConsulta(
        this, "Q_NFItem_Avulsa",
        {{"SELECT /*PRG #8110*/ I.SEQUENCIAL_ITEM_NOTA_SERVICO,",
          "       NVL(TO_CHAR(I.CODIGO_PRODUTO), 'CFOP' || N.CODIGO_NATUREZA_OPERACAO) CODIGO_MATERIAL,",
          "       NVL(I.DESCRICAO, PD.DESCRICAO) DESCRICAO, NULL DETALHES, CF.CODIGO_NCM,",
          "       NVL(I.CODIGO_NATUREZA_OPERACAO, N.CODIGO_NATUREZA_OPERACAO) CODIGO_NATUREZA_OPERACAO,",
          "       I.CODIGO_UNIDADE_MEDIDA UNIDADE_ENTRADA,",
          "       CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN I.PESO ELSE I.QUANTIDADE END QUANTIDADE,",
          "       I.VALOR_UNITARIO, I.VALOR_TOTAL,"},
         U_NFe::kImpostosItemServico,
         {"  FROM KORVA_MAT.ITEM_NOTA_SERVICO I, KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.PRODUTO PD,",
          "       KORVA_FIS.CLASSIFICACAO_FISCAL CF",
          " WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
          "   AND PD.CODIGO_PRODUTO(+) = I.CODIGO_PRODUTO",
          "   AND CF.ID_CLASSIFICACAO_FISCAL(+) = PD.ID_CLASSIFICACAO_FISCAL",
          " ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO"}});
    // The note a manual invoice complements ("C"), or the notes of the
    // cattle settlement it returns ("D").
    Q_NF_ReferenciadasAvulsa = U_NFe::NovaConsulta(
        this, "Q_NF_ReferenciadasAvulsa",
        {{"SELECT /*PRG #8110*/ 'C' TIPO, NC.NOTA_SAIDA NNF,",
          "       CASE WHEN NC.ID_NOTA_FISCAL IS NULL THEN NULL",
          "            ELSE KORVA_MAT.CHAVE_ACESSO_NFE(NC.SEQUENCIAL_NOTA_SAIDA, 'S') END REFNFE,",
          "       KORVA.CODIGO_UF_IBGE(E.UF) CUF, TO_CHAR(NC.DATA_EMISSAO, 'YYMM') AAMM, E.CGC CNPJ,",
          "       KORVA.SO_NUMERO(NC.SERIE) SERIE,",
          "       ' Nota fiscal Nro. ' || NC.NOTA_SAIDA || ' emitida em: ' || TO_CHAR(NC.DATA_EMISSAO, 'DD/MM/YYYY')",
          "       OBSERVACAO",
          "  FROM KORVA_MAT.NOTA_SAIDA A, KORVA_MAT.NOTA_SAIDA NC, KORVA_FIS.EMPRESA E",
          " WHERE A.SEQUENCIAL_NOTA_SAIDA = :NOTA AND NC.SEQUENCIAL_NOTA_SAIDA = A.SEQUENCIAL_NOTA_COMPLEMENTADA",
          "   AND E.CODIGO_EMPRESA = NC.CODIGO_EMPRESA",
          "UNION ALL",
          "SELECT 'D' TIPO, NE.NOTA_ENTRADA NNF,",
          "       NVL(NE.CHAVE_ACESSO_NFE, CASE WHEN NE.ID_NOTA_FISCAL IS NULL THEN NULL",
          "                                 ELSE KORVA_MAT.CHAVE_ACESSO_NFE(NE.SEQUENCIAL_NOTA_ENTRADA, 'E') END) REFNFE,",
          "       KORVA.CODIGO_UF_IBGE(NVL(EN.UF, E.UF)) CUF, TO_CHAR(NE.DATA_EMISSAO, 'YYMM') AAMM,",
          "       NVL(EN.CPF_CNPJ, E.CGC) CNPJ, KORVA.SO_NUMERO(NE.SERIE) SERIE,",
          "       ' Nota fiscal Nro. ' || NE.NOTA_ENTRADA || ' emitida em: ' || TO_CHAR(NE.DATA_EMISSAO, 'DD/MM/YYYY')",
          "       OBSERVACAO",
          "  FROM KORVA_MAT.NOTA_SAIDA A, KORVA_PEC.ACERTO_NOTA_DEVOLUCAO AD, KORVA_PEC.ACERTO_NOTA_FISCAL AN,",
          "       KORVA_MAT.NOTA_ENTRADA NE, KORVA_MAT.FORNECEDOR FO, KORVA_VEN.ENTIDADE EN, KORVA_FIS.EMPRESA E",
          " WHERE A.SEQUENCIAL_NOTA_SAIDA = :NOTA AND AD.ID_NOTA_FISCAL = A.ID_NOTA_FISCAL",
          "   AND AN.ID_ACERTO = AD.ID_ACERTO AND NE.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA",
          "   AND FO.CODIGO_FORNECEDOR(+) = NE.CODIGO_FORNECEDOR AND EN.ID_ENTIDADE(+) = FO.ID_ENTIDADE",
          "   AND E.CODIGO_EMPRESA = NE.CODIGO_EMPRESA",
          " ORDER BY 1, 2"}});
    Q_NF = U_NFe::NovaConsulta(this, "Q_NF", {});
    Q_NFItem = U_NFe::NovaConsulta(this, "Q_NFItem", {});
    Q_NF_Referenciadas = U_NFe::NovaConsulta(this, "Q_NF_Referenciadas", {});

    lblBuscandoNFs = Make<TLabel>(this, this, "lblBuscandoNFs").Caption("Buscando dados das Notas Fiscais").Pos(16, 12);
    lblMontandoNFe = Make<TLabel>(this, this, "lblMontandoNFe").Caption("Montando estrutura do arquivo NFe").Pos(16, 32);
    lblGravandoNFe = Make<TLabel>(this, this, "lblGravandoNFe").Caption("Gravando arquivo NFe").Pos(16, 52);
    GaugeProgressao = Make<TProgressBar>(this, this, "GaugeProgressao").Bounds(16, 80, 380, 20);

    CriaRelatorio();
}

namespace U_NFe {
namespace {

// The kinds the generator builds: their note, item and reference queries
// on the form; billing invoices alone name a delivery place, a seal, a bill
// and a loading list.
struct TTipoNFe {
    const char* Tipo;
    db::TQuery* TF_NFe::*Nota;
    db::TQuery* TF_NFe::*Itens;
    db::TQuery* TF_NFe::*Referencias;
    bool Faturamento;
};
const TTipoNFe kTiposNFe[] = {
    {"F", &TF_NFe::Q_NF_Faturamento, &TF_NFe::Q_NFItem_Faturamento, nullptr, true},
    {"A", &TF_NFe::Q_NF_Avulsa, &TF_NFe::Q_NFItem_Avulsa, &TF_NFe::Q_NF_ReferenciadasAvulsa, false},
    {"ES", &TF_NFe::Q_NF_EntradaSuprimento, &TF_NFe::Q_NFItem_EntradaSuprimento, nullptr, false},
    {"EC", &TF_NFe::Q_NF_Cooperados, &TF_NFe::Q_NFItem_Cooperados, nullptr, false},
    {"DS", &TF_NFe::Q_NF_DevolucaoSaida, &TF_NFe::Q_NFItem_DevolucaoSaida, &TF_NFe::Q_NF_ReferenciadasDevSaida,
     false},
    {"DE", &TF_NFe::Q_NF_DevolucaoEntrada, &TF_NFe::Q_NFItem_DevolucaoEntrada, &TF_NFe::Q_NF_ReferenciadasDevEntrada,
     false},
};

// A referenced document: its access key (B13), or the paper note's state,
// month, issuer, model, series and number (B14).
TCampos Referencia(db::TDataSet& q) {
    TCampos R;
    R["refNFe"] = Campo(rtl::Trim(Texto(q, "REFNFE")));
    R["cUF"] = Campo(Texto(q, "CUF"));
    R["AAMM"] = Campo(Texto(q, "AAMM"));
    R["CNPJ"] = ZerosEsquerda(Digitos(Texto(q, "CNPJ")), 14);
    R["mod"] = "01";
    R["serie"] = Campo(Texto(q, "SERIE").empty() ? "0" : Texto(q, "SERIE"));
    R["nNF"] = Inteiro(Numero(q, "NNF"));
    return R;
}

// Reads the note's referenced documents into NF and gives the extra text
// with their prefix; a customer return adds the ICMS-group observations of
// the notes it returns.
std::string Referencias(db::TQuery& q, const std::string& Tipo, double Nota, std::string Extra, TNFeNota& NF) {
    q.Close();
    q.ParamByName("NOTA").SetValue(Nota);
    q.Open();
    NF.ComReferencias = true;
    std::string prefixo;
    std::vector<std::string> observacoes;  // once each, however many returned notes share them
    for (q.First(); !q.Eof(); q.Next()) {
        if (NF.Referencias.empty()) prefixo = PrefixoReferencias(Tipo, Texto(q, "TIPO"));
        NF.Referencias.push_back(Referencia(q));
        if (Tipo == "DS" || Tipo == "A") prefixo += Texto(q, "OBSERVACAO");
        if (Tipo == "DS")
            for (auto& o : ObservacoesGruposIcms(Numero(q, "SEQUENCIAL_CATEGORIA_PEDIDO"),
                                                 Numero(q, "SEQUENCIAL_NOTA_SAIDA"), Texto(q, "DEST_UF")))
                if (std::find(observacoes.begin(), observacoes.end(), o) == observacoes.end())
                    observacoes.push_back(std::move(o));
    }
    Extra += ComBrancos(observacoes);
    return TextoComReferencias(CortaTextoExtra(Extra), prefixo);
}

void Negrito(vcl::TLabel* l, bool negrito) {
    l->Font.Style = negrito ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{};
}

}  // namespace
}  // namespace U_NFe

void TF_NFe::gerarNFe(const TNronf& nronf, int count, const std::string& tpnf, double nfini, int funcaoEmissor) {
    using namespace U_NFe;
    // The list holds 200 keys; a longer count would read past it.
    count = std::clamp(count, 0, 200);
    geradas_.clear();
    GaugeProgressao->Max = count;
    GaugeProgressao->SetPosition(0);
    lblBuscandoNFs->SetCaption(count < 2 ? "Buscando dados da Nota Fiscal" : "Buscando dados das Notas Fiscais");
    for (vcl::TLabel* l : {lblBuscandoNFs, lblMontandoNFe, lblGravandoNFe}) l->SetVisible(false);

    U_KORVA::LimpaClausulaIn(1);
    std::vector<TNotaEncontrada> encontradas;
    for (int j = 1; j <= count; ++j) {
        U_KORVA::InsereClausulaIn(1, double(nronf[size_t(j)]));
        if (auto n = BuscaNotaParaRelatorio(tpnf, nronf[size_t(j)])) encontradas.push_back(*n);
    }

    const auto tipo = std::find_if(std::begin(kTiposNFe), std::end(kTiposNFe),
                                   [&](const TTipoNFe& t) { return tpnf == t.Tipo; });
    if (tipo == std::end(kTiposNFe))
        throw rtl::Exception("Geração do arquivo NF-e não disponível para notas do tipo \"" + tpnf + "\".");
    const TConfiguracaoNFe cfg = LeConfiguracao(EmpresaDasNotas(tpnf));
    const bool faturamento = tipo->Faturamento;
    const bool avulsa = tpnf == "A";
    Q_NF->Close();
    Q_NF->SQL().Assign((this->*tipo->Nota)->SQL());
    Q_NFItem->Close();
    Q_NFItem->SQL().Assign((this->*tipo->Itens)->SQL());
    Q_NF_Referenciadas->Close();
    if (tipo->Referencias) Q_NF_Referenciadas->SQL().Assign((this->*tipo->Referencias)->SQL());

    lblBuscandoNFs->SetVisible(true);
    Negrito(lblBuscandoNFs, true);
    vcl::Application->ProcessMessages();
    Q_NF->Open();

    TLoteNFe lote(tpnf);
    if (!Q_NF->IsEmpty()) {
        if (funcaoEmissor == 1) {
            SetVisible(true);
            Negrito(lblBuscandoNFs, false);
            lblMontandoNFe->SetVisible(true);
            Negrito(lblMontandoNFe, true);
        }
        U_KORVA::LimpaClausulaIn(2);
        for (Q_NF->First(); !Q_NF->Eof(); Q_NF->Next()) {
            // A note without its fiscal document has nothing for the
            // conference print to show.
            const rtl::Variant documento = Q_NF->FieldByName("ID_NOTA_FISCAL").Value();
            if (!documento.IsNull()) U_KORVA::InsereClausulaIn(2, documento);
            if (cfg.TipoEmissor == 1) continue;
            GaugeProgressao->StepBy(1);
            const double sequencial = Numero(*Q_NF, "SEQUENCIAL_NOTA");

            Q_NFItem->Close();
            Q_NFItem->ParamByName("NOTA").SetValue(sequencial);
            Q_NFItem->Open();
            // Inbound notes of supplies carry no extra text; a return to a
            // supplier carries its ICMS groups' observations, a customer
            // return those of the notes it returns (with its references).
            std::string extra;
            if (faturamento || avulsa) extra = TextoExtraFaturamento(*Q_NF, *Q_NFItem, avulsa);
            if (tpnf == "DE")
                extra = CortaTextoExtra(ComBrancos(
                    ObservacoesGruposIcms(Numero(*Q_NF, "SEQUENCIAL_CATEGORIA_PEDIDO"), sequencial, Texto(*Q_NF, "DEST_UF"))));
            const double numero = NumeroDaNota(tpnf, nfini, cfg.Ambiente, Numero(*Q_NF, "NNF"));
            if (cfg.TipoEmissor != 2) continue;

            TNFeNota nf;
            nf.Nota = faturamento || avulsa ? NotaFaturamento(*Q_NF, numero, avulsa) : NotaEntradaSuprimento(*Q_NF, numero);
            if (TipoSaida(tpnf)) nf.Nota["tpNF"] = "1";
            if (tipo->Referencias) extra = Referencias(*Q_NF_Referenciadas, tpnf, sequencial, extra, nf);
            // the extra text's observations are typed texts too: a line
            // break in one would end the record
            extra = SemQuebras(extra);
            const std::string& propria = nf.Nota["infCpl"];
            const std::string inf = rtl::Trim(propria).empty() && !extra.empty() ? extra : propria + extra;
            nf.Nota["infCpl"] = Campo(rtl::LeftStr(inf, static_cast<int>(kMaxInfCpl)));
            nf.ComEntrega = faturamento && !Nulo(*Q_NF, "SEQUENCIAL_LOCAL_ENTREGA");
            nf.ComLacre = faturamento;
            nf.ComFatura = faturamento || avulsa;
            if (faturamento)
                nf.Itens = ItensFaturamento(*Q_NFItem, Numero(*Q_NF, "VICMS") != 0, cfg.Ambiente);
            else {
                const std::vector<oraemu::Decimal> descontos = PartesDoDescontoDaNota(*Q_NFItem, *Q_NF);
                size_t n = 0;
                for (Q_NFItem->First(); !Q_NFItem->Eof(); Q_NFItem->Next(), ++n)
                    nf.Itens.push_back(ItemEntradaSuprimento(*Q_NFItem, Numero(*Q_NF, "VBC_ICMS") != 0,
                                                             descontos.empty() ? oraemu::Decimal() : descontos[n]));
            }
            if (nf.ComFatura) TitulosDaNota(sequencial, numero, nf);
            lote.Adiciona(sequencial, numero, faturamento ? Numero(*Q_NF, "SEQUENCIAL_ROMANEIO") : 0, MontaNota(nf));
        }
        Negrito(lblMontandoNFe, false);
        lblGravandoNFe->SetVisible(true);
        Negrito(lblGravandoNFe, true);
        vcl::Application->ProcessMessages();
        if (cfg.TipoEmissor == 2) {
            const std::string nome = lote.Grava(cfg.Pasta, U_KORVA::RetornaUsuario(), U_KORVA::RetornaDataServidor());
            vcl::MessageDlg("Arquivo " + nome + " gerado com sucesso!" + "\r" + "Salvo em: " + cfg.Pasta,
                            vcl::mtInformation, {vcl::mbOK}, 0);
        }
        Negrito(lblGravandoNFe, false);
    }
    geradas_ = lote.Geradas();
    nfini_ = nfini;

    if (cfg.TipoEmissor == 2) {
        const TMnota faltam = NotasSemTexto(encontradas, geradas_);
        if (!faltam.empty()) {
            std::unique_ptr<TF_NFe_Msg, void (*)(TF_NFe_Msg*)> msg(vcl::CreateForm<TF_NFe_Msg>(this),
                                                                   [](TF_NFe_Msg* f) { f->Release(); });
            msg->preencher_grid(faltam, static_cast<std::int16_t>(faltam.size()));
            msg->ShowModal();
        }
    }

    Close();

    bool conferidas = false;
    if (funcaoEmissor == 1 && cfg.Conferencia) {
        Q_Relatorio->Close();
        Q_Relatorio->Open();
        conferidas = !Q_Relatorio->IsEmpty();
        if (conferidas) {
            logotipo_->Picture = vcl::TPicture();
            if (auto logo = U_KORVA::RetornaLogotipo()) logotipo_->Picture = *logo;
            U_Preview::MostraRelatorio(this, Relatorio);
        }
    }
    if (funcaoEmissor == 1 && cfg.TipoEmissor == 1 && cfg.Conferencia && conferidas &&
        vcl::MessageDlg(std::string("NF-e(s) gerada(s) com sucesso!") + "\r" + "Deseja transmití-la(s)?",
                        vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) == vcl::mrYes)
        U_KORVA::AbreEndereco("http://" + cfg.Ip + ":" + cfg.Porta + "/korva-nfe/");
    U_KORVA::LimpaClausulaIn(2);
}

// ---- the conference print ---------------------------------------------------------------

void TF_NFe::CriaRelatorio() {
    Q_Relatorio = U_NFe::NovaConsulta(
        this, "Q_Relatorio",
        {{"SELECT /*PRG #8110*/ V.ID_NOTA_FISCAL, V.NUMERO_DOCUMENTO, V.SERIE, V.EMIT_NOME, V.EMIT_FANTASIA,",
         "       V.EMIT_LOGRADOURO || ', ' || V.EMIT_NUMERO || ' - ' || V.EMIT_BAIRRO EMIT_ENDERECO,",
         "       V.EMIT_MUNICIPIO || ' - ' || V.UF_EMIT EMIT_MUNICIPIO,",
         "       'FONE: ' || V.EMIT_FONE EMIT_FONE, CASE WHEN V.TIPO_DOCUMENTO = 0 THEN 'Entrada: 2' ELSE 'Saída: 1' END",
         "       TIPO_NOTA, V.DEST_NOME, V.DEST_DOCUMENTO, V.DEST_LOGRADOURO || ', ' || V.DEST_NUMERO DEST_ENDERECO,",
         "       V.DEST_MUNICIPIO || ' - ' || V.DEST_UF DEST_MUNICIPIO, V.TOTAL_BASE_ICMS, V.TOTAL_ICMS,",
         "       V.TOTAL_BASE_ICMS_ST, V.TOTAL_ICMS_ST, V.TOTAL_PRODUTOS, V.TOTAL_FRETE, V.TOTAL_DESCONTO, V.TOTAL_IPI,",
         "       V.TOTAL_NOTA, V.QUANTIDADE_VOLUMES, V.ESPECIE_VOLUMES, V.PESO_LIQUIDO, V.PESO_BRUTO,",
         "       V.TRANSP_NOME, V.TRANSP_DOCUMENTO, V.TRANSP_IE,",
         "       CASE WHEN V.TRANSP_ENDERECO IS NOT NULL OR V.TRANSP_MUNICIPIO IS NOT NULL THEN",
         "         V.TRANSP_ENDERECO || ' - ' || V.TRANSP_MUNICIPIO || ' - ' || V.TRANSP_UF END TRANSP_ENDERECO,",
         "       V.PLACA_VEICULO, V.INFORMACOES_FISCO, V.INFORMACOES_COMPLEMENTARES",
         "  FROM KORVA_NFE.VW_NFE2 V",
         " WHERE V.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2)",
         " ORDER BY V.NUMERO_DOCUMENTO"}});
    Q_RelatorioItens = U_NFe::NovaConsulta(
        this, "Q_RelatorioItens",
        {{"SELECT /*PRG #8110*/ I.CODIGO_PRODUTO, I.DESCRICAO, I.NCM, I.CFOP, I.UNIDADE_COMERCIAL,",
         kItensDaConferencia.c_str(),
         "  FROM KORVA_NFE.VW_ITEM_NFE2 I WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL ORDER BY I.ID_ITEM_NOTA"}});
    Q_RelatorioFatura = U_NFe::NovaConsulta(
        this, "Q_RelatorioFatura",
        {{"SELECT /*PRG #8110*/ F.PARCELA, F.DATA_VENCIMENTO, F.VALOR_PARCELA",
         "  FROM KORVA_NFE.VW_FATURA2 F WHERE F.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
         " ORDER BY F.DATA_VENCIMENTO, F.PARCELA"}});
    DS_Relatorio = vcl::Make<db::TDataSource>(this, "DS_Relatorio");
    DS_Relatorio->SetDataSet(Q_Relatorio);
    ppDB_Relatorio = vcl::Make<rpt::TppBDEPipeline>(this, "ppDB_Relatorio");
    ppDB_Relatorio->SetDataSource(DS_Relatorio);

    Relatorio = vcl::Make<rpt::TppReport>(this, "Relatorio");
    rpt::TppReport& r = *Relatorio;
    r.DataPipeline = ppDB_Relatorio;
    r.Title = "Conferência NF-e";  // A4, the page's default
    r.Page.SetMargins(rpt::MmToUnits(8));
    const double w = r.Page.PrintableWidth();
    auto* banda = new rpt::TppDetailBand(this, &r);
    using rpt::NovoCampo;
    using rpt::NovoRotulo;
    // The company's logo beside the issuer, loaded before each preview.
    logotipo_ = new rpt::TppImage(this);
    logotipo_->SetBand(banda);
    logotipo_->Width = 80;
    logotipo_->Height = 50;
    logotipo_->Stretch = true;
    logotipo_->MaintainAspectRatio = true;
    NovoCampo(this, banda, 90, 0, w - 260, "EMIT_NOME", "", 11)->Font.Style = {vcl::fsBold};
    NovoCampo(this, banda, 90, 16, w - 260, "EMIT_FANTASIA");
    NovoCampo(this, banda, 90, 28, w - 260, "EMIT_ENDERECO");
    NovoCampo(this, banda, 90, 40, w - 260, "EMIT_MUNICIPIO");
    NovoCampo(this, banda, 90, 52, w - 260, "EMIT_FONE");
    NovoRotulo(this, banda, w - 160, 0, 160, "NF-e Nº", 10);
    NovoCampo(this, banda, w - 160, 16, 100, "NUMERO_DOCUMENTO", "", 11)->Font.Style = {vcl::fsBold};
    NovoRotulo(this, banda, w - 60, 16, 30, "Série");
    NovoCampo(this, banda, w - 30, 16, 30, "SERIE");
    NovoCampo(this, banda, w - 160, 32, 160, "TIPO_NOTA");
    NovoRotulo(this, banda, 0, 72, 100, "DESTINATÁRIO");
    NovoCampo(this, banda, 0, 84, w - 170, "DEST_NOME");
    NovoCampo(this, banda, w - 160, 84, 160, "DEST_DOCUMENTO");
    NovoCampo(this, banda, 0, 96, w - 170, "DEST_ENDERECO");
    NovoCampo(this, banda, w - 160, 96, 160, "DEST_MUNICIPIO");
    const std::pair<const char*, const char*> totais[] = {
        {"Base ICMS", "TOTAL_BASE_ICMS"}, {"ICMS", "TOTAL_ICMS"},     {"Base ICMS ST", "TOTAL_BASE_ICMS_ST"},
        {"ICMS ST", "TOTAL_ICMS_ST"},     {"Produtos", "TOTAL_PRODUTOS"}, {"Frete", "TOTAL_FRETE"},
        {"Desconto", "TOTAL_DESCONTO"},   {"IPI", "TOTAL_IPI"},       {"Total da Nota", "TOTAL_NOTA"}};
    double x = 0, y = 114;
    for (const auto& [rotulo, campo] : totais) {
        NovoRotulo(this, banda, x, y, w / 5 - 4, rotulo);
        NovoCampo(this, banda, x, y + 12, w / 5 - 4, campo);
        x += w / 5;
        if (x >= w - 1) {
            x = 0;
            y += 28;
        }
    }
    NovoRotulo(this, banda, 0, 172, 110, "TRANSPORTE / VOLUMES");
    NovoCampo(this, banda, 0, 184, 2 * w / 5 - 4, "TRANSP_NOME");
    NovoCampo(this, banda, 2 * w / 5, 184, w / 5 - 4, "TRANSP_DOCUMENTO");
    NovoCampo(this, banda, 3 * w / 5, 184, 2 * w / 5, "TRANSP_IE");
    NovoCampo(this, banda, 0, 196, w, "TRANSP_ENDERECO");
    const char* volumes[] = {"PLACA_VEICULO", "QUANTIDADE_VOLUMES", "ESPECIE_VOLUMES", "PESO_LIQUIDO", "PESO_BRUTO"};
    x = 0;
    for (const char* campo : volumes) {
        NovoCampo(this, banda, x, 208, w / 5 - 4, campo);
        x += w / 5;
    }
    NovoRotulo(this, banda, 0, 226, 150, "DADOS ADICIONAIS");
    // The whole of them, the tax authority's too, over as many lines as
    // they take: the clerk checks them here before sending.
    memoAdicionais_ = rpt::NovoElemento<rpt::TppMemo>(this, banda, 0, 238, w);
    banda->Height = 256;

    // Instalments and items under each document, filled as its block prints:
    // a row a line in every column, so that each item's figures stand beside
    // its own description.
    struct TColuna {
        const char* titulo;
        double largura;
        bool direita;
    };
    auto lista = [&](const char* titulo, std::vector<rpt::TMemoElement*>& memos,
                     std::initializer_list<TColuna> colunas) {
        auto* b = new rpt::TBand(this, rpt::btSubDetail);
        b->SetReport(&r);
        b->Master = banda;
        b->Height = 30;
        NovoRotulo(this, b, 0, 0, 120, titulo);
        double cx = 0;
        for (const TColuna& c : colunas) {
            const double l = c.largura > 0 ? c.largura : w - cx;
            memos.push_back(rpt::NovaColuna(this, b, cx, 12, l - 4, c.titulo, c.direita));
            cx += l;
        }
    };
    lista("FATURA", memosFatura_, {{"Parcela", 60, false}, {"Vencimento", 80, false}, {"Valor", 90, true}});
    // Quantity and unit price wide enough for "99.999,9999".
    lista("PRODUTOS", memosItens_,
          {{"Código", 60, false}, {"Descrição", 200, false}, {"NCM", 60, false}, {"CFOP", 40, false},
           {"Un.", 30, false}, {"Qtde", 75, true}, {"Unitário", 75, true}, {"Total", 0, true}});
    banda->BeforePrint = rtl::Bind(this, &TF_NFe::RelatorioDetalheBeforePrint);
}

void TF_NFe::RelatorioDetalheBeforePrint(rtl::TObject*) {
    using U_NFe::Texto;
    const rtl::Variant id = Q_Relatorio->FieldByName("ID_NOTA_FISCAL").Value();
    auto preenche = [&](db::TQuery* q, std::vector<rpt::TMemoElement*>& memos, auto&& valor) {
        for (auto* m : memos) m->Lines.Clear();
        q->Close();
        q->ParamByName("ID_NOTA_FISCAL").SetValue(id);
        q->Open();
        for (; !q->Eof(); q->Next())
            for (size_t c = 0; c < memos.size(); ++c) memos[c]->Lines.Add(valor(*q, c));
    };
    memoAdicionais_->Lines.SetText(edoc::impresso::InformacoesAdicionais(
        Texto(*Q_Relatorio, "INFORMACOES_FISCO"), Texto(*Q_Relatorio, "INFORMACOES_COMPLEMENTARES")));
    preenche(Q_RelatorioFatura, memosFatura_, [](db::TDataSet& q, size_t c) -> std::string {
        if (c == 0) return Texto(q, "PARCELA");
        if (c == 1) return q.FieldByName("DATA_VENCIMENTO").IsNull() ? "" : rtl::DateToStr(q.FieldByName("DATA_VENCIMENTO").AsDateTime());
        return U_NFe::Dinheiro(U_NFe::Numero(q, "VALOR_PARCELA"));
    });
    static const char* const itens[] = {"CODIGO_PRODUTO", "DESCRICAO",  "NCM",       "CFOP",
                                        "UNIDADE_COMERCIAL", "QUANTIDADE_COMERCIAL", "VALOR_UNITARIO", "VALOR_TOTAL"};
    preenche(Q_RelatorioItens, memosItens_, [](db::TDataSet& q, size_t c) -> std::string {
        if (c == 6) return rtl::FormatFloat("#,##0.0000", U_NFe::Numero(q, "VALOR_UNITARIO"));
        return Texto(q, itens[c]);
    });
}

// ---- the invoiced-notes screen's "&Nota Fiscal" -----------------------------------------

namespace U_NFe {
namespace {

// The screen's notes in runs of at most 200 (the generator's list), each
// run continuing the homologation numbers of the one before.
void GeraArquivoNFeDaTela(TF_Nota_Faturada& Tela, const std::vector<double>& Notas, const std::string& Tipo,
                          double NumeroInicial, int FuncaoEmissor) {
    for (size_t inicio = 0; inicio < Notas.size(); inicio += 200) {
        TNronf nronf{};
        const size_t n = std::min<size_t>(200, Notas.size() - inicio);
        for (size_t j = 0; j < n; ++j) nronf[j + 1] = static_cast<int>(Notas[inicio + j]);
        std::unique_ptr<TF_NFe, void (*)(TF_NFe*)> f(vcl::CreateForm<TF_NFe>(&Tela),
                                                    [](TF_NFe* x) { x->Release(); });
        F_NFe = f.get();
        f->Show();
        f->gerarNFe(nronf, static_cast<int>(n), Tipo, NumeroInicial, FuncaoEmissor);
        NumeroInicial = f->NumeroSeguinte();
    }
}

}  // namespace
}  // namespace U_NFe

extern const bool U_NFe_Registrado;
const bool U_NFe_Registrado = (U_nota_faturada::GeraArquivoNFe = &U_NFe::GeraArquivoNFeDaTela, true);
