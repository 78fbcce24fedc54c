// The bank observation text's tags, replaced with the title's own data, and
// the guarantor's tax number.
#include <memory>
#include <string>

#include "db/DataSet.h"
#include "db/Query.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace {

std::string Troca(const std::string& Texto, const std::string& Tag, const std::string& Valor) {
    return U_KORVA::SubstituiTexto(Texto, Tag, Valor);
}

std::string Numero(double v) { return rtl::FormatFloat("####0.00", v); }

const char* const kTagAbatimento = "<valor abatimento>";
const char* const kTagProtesto = "<dias protesto>";

// The first row of a look-up by title, tagged and bound by name.
std::unique_ptr<db::TQuery> ConsultaTitulo(const std::string& Sql, double SequencialTitulo) {
    auto q = std::make_unique<db::TQuery>(nullptr);
    q->SetDatabaseName("Data_Base");
    q->SQL().SetText(Sql);
    q->ParamByName("sequencial_titulo_receber").SetAsFloat(SequencialTitulo);
    q->Open();
    return q;
}

// A date text of the regional format written as "dd/mm/yyyy"; "" for "".
std::string Data(const std::string& Texto) {
    if (rtl::Trim(Texto).empty()) return {};
    return rtl::FormatDateTime("dd/mm/yyyy", rtl::StrToDate(Texto));
}

}  // namespace

std::string TF_eDocImpressaoBoleto::NumerosDocumento(const std::string& Texto) {
    std::string digitos;
    for (char c : Texto)
        if (c >= '0' && c <= '9') digitos += c;
    if (digitos.empty()) return "000000000000000";
    size_t z = digitos.find_first_not_of('0');
    digitos = z == std::string::npos ? "0" : digitos.substr(z);
    return digitos.size() >= 14 ? digitos : std::string(14 - digitos.size(), '0') + digitos;
}

std::string TF_eDocImpressaoBoleto::SubstituiTagsObservacao(const std::string& Texto, int PadraoVariaveis,
                                                            int OpcaoValor) {
    U_EdocImpressaoBoleto::TMarcasObservacao marcas;
    const std::string t =
        U_EdocImpressaoBoleto::SubstituiTagsObservacao(Texto, *Q_Impressao_Boleto_Laser, PadraoVariaveis, OpcaoValor, &marcas);
    ObservacaoValorAbatimento = marcas.ValorAbatimento ? 1 : 0;
    ObservacaoDiasProtesto = marcas.DiasProtesto ? 1 : 0;
    return t;
}

std::string U_EdocImpressaoBoleto::SubstituiTagsObservacao(const std::string& Texto, const db::TDataSet& Titulo,
                                                           int PadraoVariaveis, int OpcaoValor,
                                                           TMarcasObservacao* Marcas) {
    auto num = [&](const char* c) {
        const db::TField* f = Titulo.FindField(c);
        return f ? f->AsFloat() : 0.0;
    };
    auto texto = [&](const char* c) {
        const db::TField* f = Titulo.FindField(c);
        return f ? f->AsString() : std::string();
    };
    const double titulo = num("SEQUENCIAL_TITULO_RECEBER");
    std::string t = Texto;
    t = SubstituiNumeroNota(t, titulo);
    t = SubstituiNumeroPedido(t, titulo);
    t = SubstituiCodigoClienteAgente(t, titulo);
    if (Marcas) *Marcas = {t.find(kTagAbatimento) != std::string::npos, false};
    t = SubstituiValorAbatimento(t, PadraoVariaveis, num("DESCONTO_ABATIMENTO"), OpcaoValor);
    t = SubstituiValorMultaFormatado(t, num("VALOR_MULTA"));
    if (Marcas) Marcas->DiasProtesto = t.find(kTagProtesto) != std::string::npos;
    t = SubstituiDiasProtesto(t, PadraoVariaveis, num("DIAS_PROTESTO"));
    t = SubstituiMulta(t, num("VALOR_MULTA"), num("MULTA"));
    t = SubstituiMoraDiaria(t, num("MORA_DIARIA"), num("PERCENTUAL_MORA_DIARIA"));
    t = SubstituiDesconto(t, num("VALOR_DESCONTO"), num("DESCONTO"));
    t = SubstituiDataDesconto(t, texto("DATA_DESCONTO"));
    return SubstituiDataProtesto(t, texto("DATA_PROTESTO"));
}

std::string TF_eDocImpressaoBoleto::SubstituiNumeroNota(const std::string& Texto, double SequencialTitulo) {
    return U_EdocImpressaoBoleto::SubstituiNumeroNota(Texto, SequencialTitulo);
}

std::string U_EdocImpressaoBoleto::SubstituiNumeroNota(const std::string& Texto, double SequencialTitulo) {
    try {
        auto q = ConsultaTitulo(
            "SELECT /*PRG# 9070*/ NVL(ns.NOTA_SAIDA, '') NOTA_SAIDA\n"
            "  FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER rt, /*PRG# 9070*/\n"
            "       KORVA_MAT.NOTA_SAIDA ns /*PRG# 9070*/\n"
            " WHERE ns.SEQUENCIAL_NOTA_SAIDA = rt.SEQUENCIAL_NOTA_SAIDA /*PRG# 9070*/\n"
            "   AND rt.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber /*PRG# 9070*/",
            SequencialTitulo);
        return Troca(Texto, "<numero nota>", q->IsEmpty() ? "" : q->Fields(0).AsString());
    } catch (const std::exception&) {
        return Texto;
    }
}

std::string TF_eDocImpressaoBoleto::SubstituiNumeroPedido(const std::string& Texto, double SequencialTitulo) {
    return U_EdocImpressaoBoleto::SubstituiNumeroPedido(Texto, SequencialTitulo);
}

std::string U_EdocImpressaoBoleto::SubstituiNumeroPedido(const std::string& Texto, double SequencialTitulo) {
    try {
        auto q = ConsultaTitulo(
            "SELECT /*PRG# 9070*/ NVL(ped.NUMERO_PEDIDO, '') NUMERO_PEDIDO\n"
            "  FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER rt, /*PRG# 9070*/\n"
            "       KORVA_VEN.PEDIDO ped /*PRG# 9070*/\n"
            " WHERE ped.SEQUENCIAL_PEDIDO = rt.SEQUENCIAL_PEDIDO /*PRG# 9070*/\n"
            "   AND rt.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber /*PRG# 9070*/",
            SequencialTitulo);
        return Troca(Texto, "<numero pedido>", q->IsEmpty() ? "" : q->Fields(0).AsString());
    } catch (const std::exception&) {
        return Texto;
    }
}

std::string TF_eDocImpressaoBoleto::SubstituiCodigoClienteAgente(const std::string& Texto, double SequencialTitulo) {
    return U_EdocImpressaoBoleto::SubstituiCodigoClienteAgente(Texto, SequencialTitulo);
}

std::string U_EdocImpressaoBoleto::SubstituiCodigoClienteAgente(const std::string& Texto, double SequencialTitulo) {
    try {
        auto q = ConsultaTitulo(
            "SELECT /*PRG# 9070*/ NVL(CODIGO_CLIENTE, '') CODIGO_CLIENTE, NVL(CODIGO_REPRESENTANTE, '') CODIGO_REPRESENTANTE\n"
            "  FROM KORVA_FIN.TITULO_RECEBER /*PRG# 9070*/\n"
            " WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber /*PRG# 9070*/",
            SequencialTitulo);
        const std::string cliente = q->IsEmpty() ? "" : q->Fields(0).AsString();
        const std::string agente = q->IsEmpty() ? "" : q->Fields(1).AsString();
        return Troca(Troca(Texto, "<codigo cliente>", cliente), "<codigo agente>", agente);
    } catch (const std::exception&) {
        return Texto;
    }
}

std::string TF_eDocImpressaoBoleto::SubstituiValorAbatimento(const std::string& Texto, int PadraoVariaveis,
                                                             double Valor, int OpcaoValor) {
    ObservacaoValorAbatimento = Texto.find(kTagAbatimento) == std::string::npos ? 0 : 1;
    return U_EdocImpressaoBoleto::SubstituiValorAbatimento(Texto, PadraoVariaveis, Valor, OpcaoValor);
}

std::string TF_eDocImpressaoBoleto::SubstituiValorMultaFormatado(const std::string& Texto, double Valor) {
    return U_EdocImpressaoBoleto::SubstituiValorMultaFormatado(Texto, Valor);
}

std::string TF_eDocImpressaoBoleto::SubstituiDiasProtesto(const std::string& Texto, int PadraoVariaveis,
                                                          double Dias) {
    ObservacaoDiasProtesto = Texto.find(kTagProtesto) == std::string::npos ? 0 : 1;
    return U_EdocImpressaoBoleto::SubstituiDiasProtesto(Texto, PadraoVariaveis, Dias);
}

std::string TF_eDocImpressaoBoleto::SubstituiMulta(const std::string& Texto, double Valor, double Percentual) {
    return U_EdocImpressaoBoleto::SubstituiMulta(Texto, Valor, Percentual);
}

std::string TF_eDocImpressaoBoleto::SubstituiMoraDiaria(const std::string& Texto, double Valor, double Percentual) {
    return U_EdocImpressaoBoleto::SubstituiMoraDiaria(Texto, Valor, Percentual);
}

std::string TF_eDocImpressaoBoleto::SubstituiDesconto(const std::string& Texto, double Valor, double Percentual) {
    return U_EdocImpressaoBoleto::SubstituiDesconto(Texto, Valor, Percentual);
}

std::string TF_eDocImpressaoBoleto::SubstituiDataDesconto(const std::string& Texto, const std::string& DataTexto) {
    return U_EdocImpressaoBoleto::SubstituiDataDesconto(Texto, DataTexto);
}

std::string TF_eDocImpressaoBoleto::SubstituiDataProtesto(const std::string& Texto, const std::string& DataTexto) {
    return U_EdocImpressaoBoleto::SubstituiDataProtesto(Texto, DataTexto);
}

namespace U_EdocImpressaoBoleto {

std::string SubstituiValorAbatimento(const std::string& Texto, int PadraoVariaveis, double Valor, int OpcaoValor) {
    std::string valor;
    if (PadraoVariaveis != 1)
        valor = rtl::FormatFloat(",0.00", Valor);
    else if (Valor > 0 && OpcaoValor == 0)
        valor = " Conceder Abatimento de R$" + rtl::FormatFloat(",0.00", Valor) + " sobre o Valor do Título";
    return Troca(Texto, kTagAbatimento, valor);
}

std::string SubstituiValorMultaFormatado(const std::string& Texto, double Valor) {
    try {
        return Troca(Texto, "<valor_multa>", Numero(Valor));
    } catch (const std::exception&) {
        return Texto;
    }
}

std::string SubstituiDiasProtesto(const std::string& Texto, int PadraoVariaveis, double Dias) {
    std::string valor;
    if (PadraoVariaveis != 1)
        valor = rtl::FloatToStr(Dias);
    else if (Dias > 0)
        valor = "Sujeito a Protesto após " + rtl::FloatToStr(Dias) + " dias do Vencimento";
    return Troca(Texto, kTagProtesto, valor);
}

std::string SubstituiMulta(const std::string& Texto, double Valor, double Percentual) {
    try {
        const std::string valor = Numero(Valor), percentual = Numero(Percentual);
        return Troca(Troca(Troca(Texto, "<valor multa>", valor), "<multa>", percentual), "<percentual multa>",
                     percentual);
    } catch (const std::exception&) {
        return Texto;
    }
}

std::string SubstituiMoraDiaria(const std::string& Texto, double Valor, double Percentual) {
    try {
        const std::string valor = Numero(Valor), percentual = Numero(Percentual);
        return Troca(Troca(Texto, "<valor mora diaria>", valor), "<percentual mora diaria>", percentual);
    } catch (const std::exception&) {
        return Texto;
    }
}

std::string SubstituiDesconto(const std::string& Texto, double Valor, double Percentual) {
    try {
        const std::string valor = Numero(Valor), percentual = Numero(Percentual);
        return Troca(Troca(Texto, "<valor desconto>", valor), "<percentual desconto>", percentual);
    } catch (const std::exception&) {
        return Texto;
    }
}

std::string SubstituiDataDesconto(const std::string& Texto, const std::string& DataTexto) {
    try {
        return Troca(Texto, "<data desconto>", Data(DataTexto));
    } catch (const std::exception&) {
        return Texto;
    }
}

std::string SubstituiDataProtesto(const std::string& Texto, const std::string& DataTexto) {
    try {
        return Troca(Texto, "<data protesto>", Data(DataTexto));
    } catch (const std::exception&) {
        return Texto;
    }
}

}  // namespace U_EdocImpressaoBoleto
