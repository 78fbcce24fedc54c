/*
 * Declares the CT-e document and the records it nests as macro lists from which the classes are
 * generated. CTe2 is the root: its Documentos member holds DocumentosCTe records, and
 * DocumentosAnterior holds CTeAnterior records, which in turn hold CTeAnteriorNota records in
 * Notas. Every entry gives presence, C++ type, member name and flags. Strings, lists and nested
 * contracts carry net::Nillable, while numbers, booleans, enumerations and net::TXSDecimal values
 * carry 0. The lists can be edited without touching accessors, but the position of an entry is
 * part of the wire format.
 */
#pragma once
// Data contracts of the cargo system: CT-e web service.
// Each contract is its ordered member list, in wire order; the list
// yields the class, its accessors and the description that the
// serializer reads.
#include <cstdint>
#include <string>

#include "freight/cargosystem/ContractsFwd.h"
#include "freight/cargosystem/Conventions.h"
#include "freight/cargosystem/Enumerations.h"

namespace cargosystem {

// CTe (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_CTe2(M) \
    M(Optional, bool, Afretamento, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, AliquotaCofins, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, AliquotaISS, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, AliquotaIcmsDestinatario, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, AliquotaIcmsPobreza, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, AliquotaIcmsRemetente, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, AliquotaPis, 0) \
    M(Optional, int32_t, CFOP, 0) \
    M(Optional, bool, CTeFaturadoExclusivamente, 0) \
    M(Optional, net::Owned<cargosystem::CentroResultado2>, CentroResultado, net::Nillable) \
    M(Optional, net::Owned<cargosystem::CentroResultado2>, CentroResultadoDestinatario, net::Nillable) \
    M(Optional, net::Owned<cargosystem::CentroResultado2>, CentroResultadoEscrituracao, net::Nillable) \
    M(Optional, std::string, Chave, net::Nillable) \
    M(Optional, std::string, ChaveCTeVinculado, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Container>>, Containeres, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::ContaContabil>>, ContasContabeis, net::Nillable) \
    M(Optional, std::string, DataAnulacao, net::Nillable) \
    M(Optional, std::string, DataAutorizacao, net::Nillable) \
    M(Optional, std::string, DataCancelamento, net::Nillable) \
    M(Optional, std::string, DataColeta, net::Nillable) \
    M(Optional, std::string, DataETA, net::Nillable) \
    M(Optional, std::string, DataEmbarque, net::Nillable) \
    M(Optional, std::string, DataEmissao, net::Nillable) \
    M(Optional, std::string, DataEmissaoBoleto, net::Nillable) \
    M(Optional, std::string, DataEmissaoFatura, net::Nillable) \
    M(Optional, std::string, DataEmissaoMDFeVinculado, net::Nillable) \
    M(Optional, std::string, DataEntrega, net::Nillable) \
    M(Optional, std::string, DataPreviaVencimento, net::Nillable) \
    M(Optional, std::string, DataPrevisaoEntrega, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Destinatario, net::Nillable) \
    M(Optional, bool, DocumentoGlobalizado, 0) \
    M(Optional, net::List<net::Owned<cargosystem::DocumentosCTe>>, Documentos, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::CTeAnterior>>, DocumentosAnterior, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Expedidor, net::Nillable) \
    M(Optional, bool, FlagDebitoIcms, 0) \
    M(Optional, bool, FlagDebitoPisCofins, 0) \
    M(Optional, bool, FlagIsendoContribuicoes, 0) \
    M(Optional, bool, FlagIsentoIcms, 0) \
    M(Optional, bool, FlagIsentoPisCofins, 0) \
    M(Optional, bool, InticativoRetencaoIss, 0) \
    M(Optional, std::string, ItemServico, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Localidade>, LocalidadeFimPrestacao, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Localidade>, LocalidadeInicioPrestacao, net::Nillable) \
    M(Optional, bool, Lotacao, 0) \
    M(Optional, std::string, MensagemRetornoSefaz, net::Nillable) \
    M(Optional, std::string, Modelo, net::Nillable) \
    M(Optional, std::string, MotivoCancelamento, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::Motorista>>, Motoristas, net::Nillable) \
    M(Optional, std::string, MunicipioColeta, net::Nillable) \
    M(Optional, std::string, MunicipioEntrega, net::Nillable) \
    M(Optional, std::string, MunicipioRemetente, net::Nillable) \
    M(Optional, std::string, NaturezaOperacao, net::Nillable) \
    M(Optional, std::string, NaturezaServico, net::Nillable) \
    M(Optional, int32_t, Numero, 0) \
    M(Optional, std::string, NumeroBoleto, net::Nillable) \
    M(Optional, std::string, NumeroCEFEEDER, net::Nillable) \
    M(Optional, std::string, NumeroCEMercante, net::Nillable) \
    M(Optional, std::string, NumeroCTeAnulacao, net::Nillable) \
    M(Optional, std::string, NumeroCTeComplementar, net::Nillable) \
    M(Optional, std::string, NumeroCTeDuplicado, net::Nillable) \
    M(Optional, std::string, NumeroCTeOriginal, net::Nillable) \
    M(Optional, std::string, NumeroCTeSubstituto, net::Nillable) \
    M(Optional, std::string, NumeroCarga, net::Nillable) \
    M(Optional, std::string, NumeroControle, net::Nillable) \
    M(Optional, std::string, NumeroControleCTeAnulacao, net::Nillable) \
    M(Optional, std::string, NumeroControleCTeComplementar, net::Nillable) \
    M(Optional, std::string, NumeroControleCTeDuplicado, net::Nillable) \
    M(Optional, std::string, NumeroControleCTeOriginal, net::Nillable) \
    M(Optional, std::string, NumeroControleCTeSubstituto, net::Nillable) \
    M(Optional, std::string, NumeroMDFeVinculado, net::Nillable) \
    M(Optional, std::string, NumeroManifesto, net::Nillable) \
    M(Optional, std::string, NumeroManifestoFEEDER, net::Nillable) \
    M(Optional, std::string, NumeroManifestoTransbordo, net::Nillable) \
    M(Optional, std::string, NumeroNFSePrefeitura, net::Nillable) \
    M(Optional, std::string, NumeroProtocoloANTAQ, net::Nillable) \
    M(Optional, int32_t, NumeroTitulo, 0) \
    M(Optional, net::List<net::Owned<cargosystem::Observacao2>>, ObservacoesContribuinte, net::Nillable) \
    M(Optional, bool, OcorreuSinistroAvaria, 0) \
    M(Optional, std::string, PDF, net::Nillable) \
    M(Optional, std::string, PDFBoleto, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, PercentualIcmsDestinatario, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PercentualIcmsRemetente, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, Peso, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoCubado, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoFaturado, 0) \
    M(Optional, bool, PossuiCTeComplementar, 0) \
    M(Optional, std::string, PrazoPgtoCliente, net::Nillable) \
    M(Optional, std::string, PrazoPgtoSacado, net::Nillable) \
    M(Optional, std::string, ProdutoPredominante, net::Nillable) \
    M(Optional, int32_t, Protocolo, 0) \
    M(Optional, std::string, ProtocoloAutorizacao, net::Nillable) \
    M(Optional, std::string, ProtocoloCancelamentoInutilizacao, net::Nillable) \
    M(Optional, int32_t, ProtocoloCarga, 0) \
    M(Optional, net::List<int32_t>, ProtocolosDePedidos, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Recebedor, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Remetente, net::Nillable) \
    M(Optional, std::string, SFCSacado, net::Nillable) \
    M(Optional, int32_t, Serie, 0) \
    M(Optional, cargosystem::SituacaoCTeSefaz, SituacaoCTeSefaz, 0) \
    M(Optional, cargosystem::StatusMDFe, StatusMDFeVinculado, 0) \
    M(Optional, cargosystem::TipoCTE, TipoCTE, 0) \
    M(Optional, std::string, TipoDocumentoFiscal, net::Nillable) \
    M(Optional, std::string, TipoIcms, net::Nillable) \
    M(Optional, cargosystem::TipoModal, TipoModal, 0) \
    M(Optional, net::Owned<cargosystem::TipoOperacao>, TipoOperacao, net::Nillable) \
    M(Optional, cargosystem::TipoServico, TipoServico, 0) \
    M(Optional, cargosystem::TipoTomador, TipoTomador, 0) \
    M(Optional, net::Owned<cargosystem::Pessoa>, Tomador, net::Nillable) \
    M(Optional, net::Owned<cargosystem::Empresa>, TransportadoraEmitente, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorBaseIcms, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorBaseIcmsDestinatario, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorBaseIcmsPobreza, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorBaseIcmsRemetente, 0) \
    M(Optional, net::Owned<cargosystem::FreteValor>, ValorFrete, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorIcmsDestinatario, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorIcmsPobreza, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorIcmsReduzido, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorIcmsRemetente, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorIss, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorReducao, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorTaxaFeeder, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorTotalMercadoria, 0) \
    M(Optional, net::Owned<cargosystem::Veiculo>, Veiculo, net::Nillable) \
    M(Optional, std::string, VersaoCTE, net::Nillable) \
    M(Optional, std::string, XML, net::Nillable) \
    M(Optional, std::string, XMLAutorizacao, net::Nillable) \
    M(Optional, std::string, XMLCancelamento, net::Nillable)
// Generates CTe2 from the list above. The names run in ordinal order, capitals before small
// letters, which is why DataETA precedes DataEmbarque and NumeroCTeSubstituto precedes
// NumeroCarga; a new member has to go into its sorted place, not at the end. Enumeration types are
// written with cargosystem:: because members such as TipoModal share the name of their type, and
// the qualifier still finds the type inside the class. Dates are plain strings, so no parsing
// happens at this level. Numero and Serie are integers here but strings in DocumentosCTe, so
// copying between the two needs a conversion.
NET_REMOTABLE(CTe2, CARGOSYSTEM_CTe2)

// DocumentosCTe (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_DocumentosCTe(M) \
    M(Optional, std::string, ChaveNFe, net::Nillable) \
    M(Optional, std::string, CodigoProduto, net::Nillable) \
    M(Optional, std::string, Descricao, net::Nillable) \
    M(Optional, std::string, NCMPredominante, net::Nillable) \
    M(Optional, std::string, Numero, net::Nillable) \
    M(Optional, std::string, NumeroCanhoto, net::Nillable) \
    M(Optional, std::string, NumeroControleCliente, net::Nillable) \
    M(Optional, std::string, NumeroReferenciaEDI, net::Nillable) \
    M(Optional, std::string, PINSuframa, net::Nillable) \
    M(Optional, std::string, Serie, net::Nillable) \
    M(Optional, std::string, XML, net::Nillable)
NET_REMOTABLE(DocumentosCTe, CARGOSYSTEM_DocumentosCTe)

// CTeAnterior (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_CTeAnterior(M) \
    M(Optional, std::string, CNPJCPF, net::Nillable) \
    M(Optional, std::string, ChaveCTe, net::Nillable) \
    M(Optional, std::string, DataHoraEmissao, net::Nillable) \
    M(Optional, std::string, IERG, net::Nillable) \
    M(Optional, net::List<net::Owned<cargosystem::CTeAnteriorNota>>, Notas, net::Nillable) \
    M(Optional, int32_t, Numero, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, PesoTotal, 0) \
    M(Optional, std::string, Serie, net::Nillable) \
    M(Optional, std::string, TipoDocumento, net::Nillable) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorMercadoria, 0) \
    M(Optional, net::Owned<net::TXSDecimal>, ValorTotal, 0)
NET_REMOTABLE(CTeAnterior, CARGOSYSTEM_CTeAnterior)

// CTeAnteriorNota (Dominio.ObjetosDeValor.WebService.CTe)
#define CARGOSYSTEM_CTeAnteriorNota(M) \
    M(Optional, std::string, ChaveNFe, net::Nillable) \
    M(Optional, std::string, CodigoProduto, net::Nillable) \
    M(Optional, std::string, NCMPredominante, net::Nillable) \
    M(Optional, std::string, Numero, net::Nillable) \
    M(Optional, std::string, PINSuframa, net::Nillable) \
    M(Optional, std::string, ReferenciaEDI, net::Nillable) \
    M(Optional, std::string, Serie, net::Nillable)
NET_REMOTABLE(CTeAnteriorNota, CARGOSYSTEM_CTeAnteriorNota)

}  // namespace cargosystem
