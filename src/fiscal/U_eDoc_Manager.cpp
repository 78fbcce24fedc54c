// The manager server's HTTP API as the screen speaks it: the connection and
// login cookie of the company, requests, error answers and the document
// query's lines with their situation letters.
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_LinhaManager.h"
#include "foundation/U_KORVA.h"
#include "net/IdHTTP.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"

// Reopens the parameter row for the current company and tests the required fields in table order,
// so the user is told of the first empty one only. ServerURL and delimitador are assigned after
// the tests: a missing parameter leaves both as they were. An rtl::Exception ends here in a
// message box, and the caller gets no sign of it.
void TF_eDoc::configurarManagerEdoc(const rtl::Variant& pCNPJ) {
    try {
        U_eDoc_Comum::ReabreParaEmpresa(*Q_Parametros, EmpresaAtiva());
        // An empty result reads as empty text, so a company without a parameter row stops at the
        // first test, with the host message.
        auto valor = [this](const char* campo) {
            return Q_Parametros->IsEmpty() ? std::string() : Q_Parametros->FieldByName(campo).AsString();
        };
        const std::pair<const char*, const char*> exigidos[] = {
            {"EDOC_HOST", "Atenção! Host não configurado!"},       {"EDOC_PORTA", "Atenção! Porta não configurada!"},
            {"EDOC_GRUPO", "Atenção! Grupo não configurado!"},     {"EDOC_USUARIO", "Atenção! Usuario não configurado!"},
            {"EDOC_SENHA", "Atenção! Senha não configurada!"},     {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"}};
        for (const auto& [campo, aviso] : exigidos)
            if (valor(campo).empty()) throw rtl::Exception(aviso);
        // The caller's CNPJ wins; a null or empty one falls back on the CNPJ of the parameter row,
        // which is not among the required fields.
        const std::string cnpj = pCNPJ.IsNullOrEmpty() ? valor("CNPJ") : pCNPJ.AsString();
        ServerURL = U_eDoc_Comum::ConfiguraClienteManager(*IdHTTP1, *Q_Parametros, cnpj);
        // lerRetornoManager hands this separator to the line reader, so it has to be set before an
        // answer is read.
        delimitador = valor("EDOC_DELIMITADOR");
    } catch (const rtl::Exception& e) {
        vcl::Application->MessageBox(
            "Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r\n" + e.Message(),
            Caption(), vcl::MB_ICONERROR);
    }
}

// ---- the NFS-e: this screen's steps ----------------------------------------------------------

bool TF_eDoc::verificaSelecaoEnvioNFSe(const std::string& operacao, db::TQuery& Notas) {
    if (!validarSelecaoEnvio(operacao)) return false;
    // A closed or empty query skips the status step but still answers true; false comes only from
    // a refused selection.
    if (Notas.Active() && !Notas.IsEmpty()) prepararStatusNFSe();
    return true;
}

void TF_eDoc::depoisDoLoteNFSe(db::TQuery& Notas) {
    processarBoletosAposEnvio(Notas);
    EnviaArquivosLayoutExpedicao(Notas);
}

// Stores the answer by its situation letter. Letters other than A, G and C change nothing here.
void TF_eDoc::gravarRetornoNFSe(const U_KORVA::TRetornoManager& retorno) {
    if (retorno.situacao == "A")
        setarNFeAutorizada(retorno);
    else if (retorno.situacao == "G")
        setarNFeDenegada(retorno.id_documento, retorno.protocolo);
    else if (retorno.situacao == "C")
        // The NFS-e answer's key is its integration id: the server has no
        // NF-e cancellation under it to fetch, so none is stored.
        registrarNotaCancelada(retorno.id_documento, "", retorno.protocoloCancelamento, retorno.dataCancelamento);
}

std::string TF_eDoc::descricaoSituacaoNFe(const std::string& situacao) {
    return U_eDoc_Comum::DescricaoSituacaoNFe(situacao);
}

std::string TF_eDoc::extrairProcDocumento(const std::string& texto, const std::string& fechamento) {
    return U_eDoc_LinhaManager::ExtrairProcDocumento(texto, fechamento);
}

std::string TF_eDoc::xmlAutorizado(const U_KORVA::TRetornoManager& retorno,
                                   const std::function<std::string()>& buscar) {
    // The recipient's XML in the answer spares the fetch: buscar runs only when that field is
    // empty.
    if (!retorno.xmlDestinatario.empty()) return retorno.xmlDestinatario;
    const std::string xml = buscar();
    // An error answer turns into two blanks, not an empty string, so an empty() test on the result
    // does not detect it.
    return U_eDoc_Comum::RespostaDeErroAoDocumento(xml) ? "  " : xml;
}

void TF_eDoc::lerRetornoManager(const std::string& linha, U_KORVA::TRetornoManager& retorno, double id) {
    using U_eDoc_LinhaManager::TAbaManager;
    try {
        // MDF-e is tested before CT-e, and every other tab, NFS-e included, is read as NF-e.
        const TAbaManager aba = abaMDFeVisivel() ? TAbaManager::MDFe
                                : abaCTeVisivel() ? TAbaManager::CTe
                                                  : TAbaManager::NFe;
        // The line is read into a local and moved out at the end, so retorno keeps its old values
        // when reading throws.
        U_KORVA::TRetornoManager r = U_eDoc_LinhaManager::LerLinhaManager(linha, delimitador, aba, id);
        // On the NFS-e tab the letter itself serves as description: "A" stays "A", while the other
        // tabs get the text for it.
        r.descricaoSituacao = abaNFSeAtiva() ? r.situacao : descricaoSituacaoNFe(r.situacao);
        retorno = std::move(r);
    } catch (const rtl::Exception& e) {
        throw rtl::Exception("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r\n" +
                             e.Message());
    }
}

void TF_eDoc::consultarNFePorChave(const std::string& chave, U_KORVA::TRetornoManager& retorno, double id) {
    const std::string resposta = Get(
        "/ManagerAPIWeb/nfe/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,"
        "dtCancelamento,dtAutorizacao,numero,serie,nprotcanc&Filtro=chave=" +
        chave);
    // An error answer has to be stopped here, before lerRetornoManager would take it for a
    // document line. The request asks for one record because that method reads a single line.
    validaException(resposta);
    lerRetornoManager(rtl::Trim(resposta), retorno, id);
}

// ---- the certificate's expiry -----------------------------------------------------------------

std::string TF_eDoc::DataVencimentoCertificado(const std::string& tipo) {
    auto valor = [this](const char* campo) {
        // This method does not open the query itself, hence the extra Active test; a closed query
        // sends empty Grupo and CNPJ values.
        return Q_Parametros->Active() && !Q_Parametros->IsEmpty() ? Q_Parametros->FieldByName(campo).AsString()
                                                                   : std::string();
    };
    // The town is encoded: a blank in it would break the request line.
    const std::string cidade = tipo == "nfse" ? "&nomecidade=" + U_KORVA::CodificaURL(valor("CIDADE")) : std::string();
    // tipo is part of the path and also decides on the town: "nfse" asks /ManagerAPIWeb/nfse/modo
    // with nomecidade before Grupo and CNPJ, other types go without nomecidade.
    const std::string resposta = Get("/ManagerAPIWeb/" + tipo + "/modo?GETVENCIMENTOCERTIFICADO" + cidade +
                                     "&Grupo=" + valor("EDOC_GRUPO") + "&CNPJ=" + valor("CNPJ"));
    validaException(resposta);
    // The server's text is returned as received, without conversion to a date.
    return resposta;
}

std::string TF_eDoc::TextoFalhaCertificado() {
    return "Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager eDoc!";
}
