#include "inbound/xmlimport/ServidorXML.h"

#include "db/Fields.h"
#include "db/Params.h"
#include "foundation/U_Geral.h"
#include "foundation/detail/Consulta.h"
#include "net/IdHTTP.h"
#include "rtl/Exception.h"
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

std::string VersaoNFe(const std::string& Texto, const std::string& retorno) {
    if (Texto.find("versao=\"2.00\"") != std::string::npos) return "2.00";
    std::string versao = retorno;
    if (Texto.find("versao=\"3.10\"") != std::string::npos) versao = "3.10";
    if (Texto.find("versao=\"4.00\"") != std::string::npos) versao = "4.00";
    return versao;
}

bool MesmoCNPJ(const std::string& A, const std::string& B) {
    return U_Geral::SomenteNumeros(A) == U_Geral::SomenteNumeros(B);
}

std::optional<double> FornecedorDoEmitente(const std::string& Cnpj) {
    foundation_detail::Consulta f;
    f.Linha("SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, E.UF")
        .Linha("FROM KORVA_MAT.FORNECEDOR F")
        .Linha(",KORVA_VEN.ENTIDADE E")
        .Linha("WHERE F.ID_ENTIDADE = E.ID_ENTIDADE")
        .Linha("AND  E.CPF_CNPJ = :CGC");
    f.ParamByName("CGC").SetAsString(Cnpj);
    f.Open();
    if (f.IsEmpty()) return std::nullopt;
    return f.FieldByName("CODIGO_FORNECEDOR").AsFloat();
}

std::string TextoNotaJaCadastrada(const std::string& Documento, const std::string& DataEntrada,
                                  const std::string& Chave) {
    return "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: " + Documento +
           "\rData de Entrada: " + DataEntrada + "\rChave de Acesso: " + Chave;
}

void RecusaNotaJaCadastrada(double Empresa, const std::string& Chave) {
    foundation_detail::Consulta n;
    n.Linha("SELECT NOTA_ENTRADA, DATA_ENTRADA")
        .Linha("  FROM KORVA_MAT.NOTA_ENTRADA")
        .Linha(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")
        .Linha("   AND CHAVE_ACESSO_NFE = :CHAVE_ACESSO")
        .Linha("   AND NVL(SITUACAO, 'A') <> 'C'")
        .Linha(" ORDER BY SEQUENCIAL_NOTA_ENTRADA");
    n.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa);
    n.ParamByName("CHAVE_ACESSO").SetAsString(Chave);
    n.Open();
    if (n.IsEmpty()) return;
    throw rtl::Exception(TextoNotaJaCadastrada(n.FieldByName("NOTA_ENTRADA").AsString(),
                                               n.FieldByName("DATA_ENTRADA").AsString(), Chave));
}

}  // namespace xmlimport_detail
