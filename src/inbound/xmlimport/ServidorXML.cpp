#include "inbound/xmlimport/ServidorXML.h"

#include "net/IdHTTP.h"
#include "rtl/Strings.h"

namespace xmlimport_detail {

const ParametroServidorXML ParametrosServidorXML[6] = {
    {"xml_host", "Atenção! Host não configurado!"},
    {"xml_porta", "Atenção! Porta não configurada!"},
    {"xml_grupo", "Atenção! Grupo não configurado!"},
    {"xml_usuario", "Atenção! Usuario não configurado!"},
    {"xml_senha", "Atenção! Senha não configurada!"},
    {"edoc_delimitador", "Atenção! Delimitador não configurado!"},
};

std::string EnderecoServidorXML(const std::string& Host, const std::string& Porta) {
    if (rtl::Copy(rtl::Trim(Host), 1, 4) != "http") return "http://" + Host + ":" + Porta;
    return Host + ":" + Porta;
}

void PreparaClienteXML(net::TIdHTTP& Http, const std::string& Cnpj, const std::string& Grupo,
                       const std::string& Usuario, const std::string& Senha) {
    Http.Request.ContentType.clear();
    Http.Request.ContentEncoding.clear();
    Http.Request.ContentLanguage.clear();
    Http.Request.CustomHeaders.Clear();
    Http.ProtocolVersion = net::pv1_0;
    Http.Request.CustomHeaders.Add("encode: true");
    Http.Request.CustomHeaders.Add("cnpj: " + Cnpj);
    Http.Request.CustomHeaders.Add("grupo: " + Grupo);
    Http.Request.BasicAuthentication = true;
    Http.Request.Username = Usuario;
    Http.Request.Password = Senha;
}

}  // namespace xmlimport_detail
