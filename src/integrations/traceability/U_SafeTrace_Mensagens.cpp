#include "integrations/traceability/U_SafeTrace_Mensagens.h"

#include <string_view>

#include "db/Params.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Exception.h"
#include "xmldom/XMLDoc.h"

namespace U_SafeTrace {

using foundation_detail::Consulta;

namespace {

// An empty text stays an empty element.
void Texto(xmldom::IXMLNode& No, std::string_view nome, const std::string& valor) {
    auto filho = No.AddChild(nome);
    if (!valor.empty()) filho->SetText(valor);
}

void Numero(xmldom::IXMLNode& No, std::string_view nome, int64_t valor) {
    No.AddChild(nome)->SetText(std::to_string(valor));
}

void Escreve(xmldom::IXMLNode& Parent, const TObjetoSafeTrace& Objeto) {
    auto no = Parent.AddChild(Objeto.NomeTipo());
    Objeto.EscreveMembros(*no);
}

template <class T>
void Lista(xmldom::IXMLNode& No, std::string_view nome, const std::vector<std::unique_ptr<T>>& itens) {
    auto lista = No.AddChild(nome);
    for (const auto& item : itens) Escreve(*lista, *item);
}

void RemovePrimeira(std::string& texto, std::string_view trecho) {
    const size_t p = texto.find(trecho);
    if (p != std::string::npos) texto.erase(p, trecho.size());
}

}  // namespace

void loteDesossa::EscreveMembros(xmldom::IXMLNode& No) const { Texto(No, "inter", inter); }

void caixa::EscreveMembros(xmldom::IXMLNode& No) const {
    Numero(No, "codigoArquivo", codigoArquivo);
    Texto(No, "numeroPedido", numeroPedido);
    Numero(No, "codigoProduto", codigoProduto);
    Texto(No, "nomeProduto", nomeProduto);
    Texto(No, "pesoLiquidoProduto", pesoLiquidoProduto);
    Texto(No, "idCaixa", idCaixa);
    Texto(No, "dataDesossa", dataDesossa);
    // Always written: a box without its object gets the element empty.
    if (loteDesossa) Escreve(No, *loteDesossa);
    else No.AddChild("loteDesossa");
    Texto(No, "sifFrigorifico", sifFrigorifico);
    Texto(No, "numeroNota", numeroNota);
    Texto(No, "palete", palete);
    Numero(No, "cnpjDestino", cnpjDestino);
}

void entrada::EscreveMembros(xmldom::IXMLNode& No) const {
    Numero(No, "codigoArquivo", codigoArquivo);
    Texto(No, "numeroPedido", numeroPedido);
    Texto(No, "dataAbate", dataAbate);
    Texto(No, "loteAbate", loteAbate);
    Texto(No, "sequencialAbateLote", sequencialAbateLote);
    Texto(No, "sexo", sexo);
    Texto(No, "idBanda", idBanda);
    Numero(No, "qtdeDentes", qtdeDentes);
    Texto(No, "acabamento", acabamento);
    Texto(No, "pesoCarcacaQuente", pesoCarcacaQuente);
    Texto(No, "dataDesossa", dataDesossa);
    Texto(No, "loteDesossa", loteDesossa);
    Texto(No, "nomeQuarto", nomeQuarto);
    Texto(No, "sifFrigorifico", sifFrigorifico);
    Texto(No, "razaosocialFrigorifico", razaosocialFrigorifico);
    Numero(No, "cnpjFrigorifico", cnpjFrigorifico);
    Texto(No, "ufFrigorifico", ufFrigorifico);
    Texto(No, "municipioFrigorifico", municipioFrigorifico);
    Texto(No, "nomePropriedade", nomePropriedade);
    Texto(No, "razaoSocialPropriedade", razaoSocialPropriedade);
    Numero(No, "cnpjPropriedade", cnpjPropriedade);
    Texto(No, "ufPropriedade", ufPropriedade);
    Texto(No, "nirfPropriedade", nirfPropriedade);
    Texto(No, "municipioPropriedade", municipioPropriedade);
    Texto(No, "latitudePropriedade", latitudePropriedade);
    Texto(No, "longitudePropriedade", longitudePropriedade);
    Texto(No, "CAR", CAR);
    Texto(No, "codPropriedade", codPropriedade);
    Texto(No, "nfPropriedade", nfPropriedade);
    Texto(No, "GTA", GTA);
    Texto(No, "sifDesossa", sifDesossa);
}

void pedido::EscreveMembros(xmldom::IXMLNode& No) const {
    Texto(No, "tipoProteina", tipoProteina);
    Texto(No, "numeroPedido", numeroPedido);
    Texto(No, "emailRetorno", emailRetorno);
    Texto(No, "sifFrigorifico", sifFrigorifico);
    Texto(No, "siglaWebService", siglaWebService);
    Lista(No, "entradas", entradas);
    Lista(No, "caixas", caixas);
}

void romaneio::EscreveMembros(xmldom::IXMLNode& No) const { Lista(No, "pedidos", pedidos); }

void SerializaObjetoSafeTrace(const xmldom::IXMLNodePtr& Parent, const TObjetoSafeTrace& Objeto) {
    Escreve(*Parent, Objeto);
}

void GeraXMLSafeTrace(const TObjetoSafeTrace& Objeto, std::string& Xml) {
    auto doc = xmldom::NewXMLDocument("1.0");
    auto body = doc->AddChild("Envelope")->AddChild("Body");
    SerializaObjetoSafeTrace(body, Objeto);
    Xml = doc->SaveToXML();
    // The library is handed the message as 8-bit text: its declaration gives
    // the version alone, claiming no encoding those bytes would belie.
    const size_t fimDeclaracao = Xml.find("?>");
    if (Xml.rfind("<?xml", 0) == 0 && fimDeclaracao != std::string::npos)
        Xml.replace(0, fimDeclaracao + 2, "<?xml version=\"1.0\"?>");
    RemovePrimeira(Xml, "<Envelope><Body><romaneio>");
    RemovePrimeira(Xml, "</romaneio></Body></Envelope>");
    RemovePrimeira(Xml, "<Envelope><Body>");
    RemovePrimeira(Xml, "</Body></Envelope>");
}

namespace {

// Select, then update the row found or insert a new one; any database
// error carries the storage prefix.
void GravaLinha(const std::string& tabela, const std::string& chave, const std::string& sequencia,
                const std::string& colunaChave, const std::string& Xml, const auto& ligaChave) {
    try {
        Consulta busca;
        busca.Linha("SELECT 1 FROM KORVA_VEN." + tabela + " WHERE " + colunaChave + " = :" + colunaChave);
        ligaChave(busca.ParamByName(colunaChave));
        busca.Open();
        Consulta grava;
        if (!busca.IsEmpty()) {
            grava.Linha("UPDATE KORVA_VEN." + tabela)
                .Linha("   SET XML_REMESSA = :XML_REMESSA, DATA_GERACAO = SYSDATE, USUARIO_GERACAO = USER")
                .Linha(" WHERE " + colunaChave + " = :" + colunaChave);
        } else {
            grava.Linha("INSERT INTO KORVA_VEN." + tabela)
                .Linha("  (" + chave + ", " + colunaChave +
                       ", XML_REMESSA, DATA_GERACAO, USUARIO_GERACAO, SITUACAO, ENVIADO_MANUAL)")
                .Linha("VALUES (KORVA_VEN." + sequencia + ".NEXTVAL, :" + colunaChave +
                       ", :XML_REMESSA, SYSDATE, USER, 'E', 0)");
        }
        grava.ParamByName("XML_REMESSA").SetAsMemo(Xml);
        ligaChave(grava.ParamByName(colunaChave));
        grava.ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro na gravação do XML de Integração Safe Trace ") + e.what());
    }
}

std::string TextoDaMensagem(const TObjetoSafeTrace& objeto) {
    try {
        std::string xml;
        GeraXMLSafeTrace(objeto, xml);
        return xml;
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro na gravação do XML de Integração Safe Trace - Serialização dos dados - ") +
                             e.what());
    }
}

}  // namespace

void GravaXMLSafeTrace(const romaneio& Romaneio, double SequencialRomaneio) {
    GravaLinha("SAFETRACE", "ID_SAFETRACE", "SQ_SAFETRACE", "SEQUENCIAL_ROMANEIO", TextoDaMensagem(Romaneio),
               [&](db::TParam& p) { p.SetAsFloat(SequencialRomaneio); });
    for (const auto& p : Romaneio.pedidos) {
        const std::string numero = p->numeroPedido;
        GravaLinha("SAFETRACE_PEDIDO", "ID_SAFETRACE_PEDIDO", "SQ_SAFETRACE_PEDIDO", "SEQUENCIAL_PEDIDO",
                   TextoDaMensagem(*p), [&](db::TParam& par) { par.SetAsString(numero); });
    }
}

void AtualizaEnvioSafeTrace(const std::string& Situacao, double SequencialRomaneio) {
    Consulta q;
    q.Linha("UPDATE KORVA_VEN.SAFETRACE SET")
        .Linha("  DATA_ENVIO = SYSDATE, USUARIO_ENVIO = USER, SITUACAO = :SITUACAO")
        .Linha("WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
    q.ParamByName("SITUACAO").SetAsString(Situacao);
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(SequencialRomaneio);
    q.ExecSQL();
}

void AtualizaSituacaoSafeTrace(const std::string& Situacao, double SequencialRomaneio) {
    if (Situacao == "E") return AtualizaEnvioSafeTrace(Situacao, SequencialRomaneio);
    Consulta q;
    q.Linha("UPDATE KORVA_VEN.SAFETRACE SET")
        .Linha("  SITUACAO = :SITUACAO")
        .Linha("WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
    q.ParamByName("SITUACAO").SetAsString(Situacao);
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(SequencialRomaneio);
    q.ExecSQL();
}

}  // namespace U_SafeTrace
