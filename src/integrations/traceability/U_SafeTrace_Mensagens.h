#pragma once
// Meat traceability: the message of a loading list's orders (the boxes of
// deboned meat shipped under each order and the carcass entries behind
// them), its XML text, and its storage per loading list and per order.
// Members are written in declaration order, so that order is the message's.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "xmldom/XMLIntf.h"

namespace U_SafeTrace {

// An object of the message: its element is named after its type.
class TObjetoSafeTrace {
public:
    virtual ~TObjetoSafeTrace() = default;
    virtual const char* NomeTipo() const = 0;
    // One child element per member, in member order.
    virtual void EscreveMembros(xmldom::IXMLNode& No) const = 0;
};

class loteDesossa : public TObjetoSafeTrace {
public:
    std::string inter;

    const char* NomeTipo() const override { return "loteDesossa"; }
    void EscreveMembros(xmldom::IXMLNode& No) const override;
};

class caixa : public TObjetoSafeTrace {
public:
    int32_t codigoArquivo = 0;
    std::string numeroPedido;
    int64_t codigoProduto = 0;
    std::string nomeProduto;
    std::string pesoLiquidoProduto;
    std::string idCaixa;
    std::string dataDesossa;
    std::unique_ptr<::U_SafeTrace::loteDesossa> loteDesossa;
    std::string sifFrigorifico;
    std::string numeroNota;
    std::string palete;
    int64_t cnpjDestino = 0;

    const char* NomeTipo() const override { return "caixa"; }
    void EscreveMembros(xmldom::IXMLNode& No) const override;
};

class entrada : public TObjetoSafeTrace {
public:
    int32_t codigoArquivo = 0;
    std::string numeroPedido;
    std::string dataAbate;
    std::string loteAbate;
    std::string sequencialAbateLote;
    std::string sexo;
    std::string idBanda;
    int32_t qtdeDentes = 0;
    std::string acabamento;
    std::string pesoCarcacaQuente;
    std::string dataDesossa;
    std::string loteDesossa;
    std::string nomeQuarto;
    std::string sifFrigorifico;
    std::string razaosocialFrigorifico;
    int64_t cnpjFrigorifico = 0;
    std::string ufFrigorifico;
    std::string municipioFrigorifico;
    std::string nomePropriedade;
    std::string razaoSocialPropriedade;
    int64_t cnpjPropriedade = 0;
    std::string ufPropriedade;
    std::string nirfPropriedade;
    std::string municipioPropriedade;
    std::string latitudePropriedade;
    std::string longitudePropriedade;
    std::string CAR;
    std::string codPropriedade;
    std::string nfPropriedade;
    std::string GTA;
    std::string sifDesossa;

    const char* NomeTipo() const override { return "entrada"; }
    void EscreveMembros(xmldom::IXMLNode& No) const override;
};

class pedido : public TObjetoSafeTrace {
public:
    std::string tipoProteina;
    std::string numeroPedido;
    std::string emailRetorno;
    std::string sifFrigorifico;
    std::string siglaWebService;
    std::vector<std::unique_ptr<entrada>> entradas;
    std::vector<std::unique_ptr<caixa>> caixas;

    const char* NomeTipo() const override { return "pedido"; }
    void EscreveMembros(xmldom::IXMLNode& No) const override;
};

// The message root.
class romaneio : public TObjetoSafeTrace {
public:
    std::vector<std::unique_ptr<pedido>> pedidos;

    const char* NomeTipo() const override { return "romaneio"; }
    void EscreveMembros(xmldom::IXMLNode& No) const override;
};

// Writes Objeto as an element named after its type under Parent.
void SerializaObjetoSafeTrace(const xmldom::IXMLNodePtr& Parent, const TObjetoSafeTrace& Objeto);
// The message text of a romaneio (the declaration and its "pedidos") or of
// one pedido (the declaration and its "pedido").
void GeraXMLSafeTrace(const TObjetoSafeTrace& Objeto, std::string& Xml);

// Stores the root's text for the loading list and each order's own text,
// updating the rows already there.
void GravaXMLSafeTrace(const romaneio& Romaneio, double SequencialRomaneio);
// The loading list's state with the date and user of the send.
void AtualizaEnvioSafeTrace(const std::string& Situacao, double SequencialRomaneio);
// The state alone; "E" also stamps the date and user of the send.
void AtualizaSituacaoSafeTrace(const std::string& Situacao, double SequencialRomaneio);

}  // namespace U_SafeTrace
