#include "expedition/U_SEFAZ.h"

#include <cctype>

#include "edoc/Components.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "integrations/postalcode/U_CEP.h"
#include "net/Http.h"
#include "rtl/Files.h"
#include "rtl/Html.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using vcl::Make;

namespace {

const char* const kEstados[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// The company's settings for registry questions.
struct TParametrosConsulta {
    std::string Cnpj, Host, Porta, Grupo, Usuario, Senha, Mensageiro, CaminhoCertificado, SenhaCertificado, Uf;
};

// "-" after the fifth character of a postal code.
std::string FormataCep(const std::string& cep) {
    if (rtl::Length(cep) <= 5) return cep;
    return rtl::Copy(cep, 1, 5) + "-" + rtl::Copy(cep, 6, rtl::Length(cep));
}

// Every occurrence of `marca`, compared without case, taken out.
std::string MaiusculasAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

std::string RemoveSemCaixa(std::string texto, std::string_view marca) {
    std::string alvo = MaiusculasAscii(std::string(marca));
    for (;;) {
        size_t p = MaiusculasAscii(texto).find(alvo);
        if (p == std::string::npos) return texto;
        texto.erase(p, marca.size());
    }
}

// The manager's own fault (a certificate, the tax service) written into its
// answer. The markers are matched as the manager writes them: a registration
// whose name merely holds the letters (an "Exceptional Carnes") is still an
// answer to read.
bool ExcecaoDoManager(std::string_view resposta) {
    return TF_SEFAZ::FindString("EXCEPTION", resposta) || TF_SEFAZ::FindString("EspdManNFeException", resposta);
}

// The tax service's own word that it did not serve the request (paused for a
// while, or with no forecast): no registration was read.
bool ServicoParalisado(const std::string& cStat) { return cStat == "108" || cStat == "109"; }

bool SiglaDeEstado(const std::string& uf) {
    return uf.size() == 2 && std::isupper(static_cast<unsigned char>(uf[0])) &&
           std::isupper(static_cast<unsigned char>(uf[1]));
}

// The town of the answer: its name, or, when the registry gives "-" or
// nothing but a town code, the name the database has for that code.
std::string Municipio(const std::string& xml, const std::string& trecho, const std::string& uf) {
    std::string cidade;
    if (TF_SEFAZ::FindString("<xMun>", xml)) cidade = rtl::HtmlDecode(TF_SEFAZ::GetValueTag("xMun", trecho));
    if ((rtl::Trim(cidade).empty() || rtl::Trim(cidade) == "-") && TF_SEFAZ::FindString("<cMun>", xml)) {
        std::string codigo = U_Geral::SomenteNumeros(TF_SEFAZ::GetValueTag("cMun", trecho));
        // The state comes from the answer: only a plain state code goes into the condition.
        if (!codigo.empty() && SiglaDeEstado(uf)) {
            rtl::Variant nome = U_KORVA::RetornaCampo("KORVA_FIN.CIDADE", "DESCRICAO", "CODIGO_MUNICIPIO_IBGE",
                                                      "UF = '" + uf + "'", rtl::Variant(codigo));
            if (!nome.IsNullOrEmpty()) cidade = rtl::VarToStr(nome);
        }
    }
    return cidade;
}

// The address of a registration block.
void LeEndereco(TXMLCadastro& r, const std::string& xml, const std::string& cad) {
    std::string complemento = rtl::HtmlDecode(TF_SEFAZ::GetValueTag("xCpl", cad));
    r.Endereco = rtl::HtmlDecode(TF_SEFAZ::GetValueTag("xLgr", cad));
    if (!complemento.empty()) r.Endereco += ", " + complemento;
    r.Numero = TF_SEFAZ::GetValueTag("nro", cad);
    r.Bairro = rtl::HtmlDecode(TF_SEFAZ::GetValueTag("xBairro", cad));
    r.Cidade = Municipio(xml, cad, r.UF);
}

void LeIdentificacao(TXMLCadastro& r, const std::string& cad) {
    r.SituacaoCadastro = TF_SEFAZ::GetValueTag("cSit", cad);
    r.Nome = rtl::HtmlDecode(TF_SEFAZ::GetValueTag("xNome", cad));
    r.Fantasia = rtl::HtmlDecode(TF_SEFAZ::GetValueTag("xFant", cad));
    r.CNPJ = TF_SEFAZ::GetValueTag("CNPJ", cad);
    r.IE = TF_SEFAZ::GetValueTag("IE", cad);
    r.UF = TF_SEFAZ::GetValueTag("UF", cad);
    r.RegimeApuracao = TF_SEFAZ::GetValueTag("xRegApur", cad);
    r.CNAE = TF_SEFAZ::GetValueTag("CNAE", cad);
}

TXMLCadastro Analisa(const std::string& xml) {
    TXMLCadastro r;
    r.XML = xml;
    std::string cad = TF_SEFAZ::GetValueTag("infCad", xml);
    r.SituacaoRetorno = TF_SEFAZ::GetValueTag("cStat", xml);
    r.MotivoRetorno = TF_SEFAZ::GetValueTag("xMotivo", xml);
    LeIdentificacao(r, cad);
    LeEndereco(r, xml, cad);
    r.CEP = U_Geral::SomenteNumeros(TF_SEFAZ::GetValueTag("CEP", cad));
    return r;
}

void ConfiguraComponenteNFe(edoc::TspdNFe& nfe, const TParametrosConsulta& p) {
    std::string arquivo = rtl::ApplicationDir() + "nfeConfig.ini";
    if (!rtl::FileExists(arquivo)) return;
    nfe.AtualizarArquivoServidores = false;
    nfe.LoadConfig(arquivo);
    nfe.CNPJ = p.Cnpj;
    nfe.UF = p.Uf;
    nfe.CaminhoCertificado = p.CaminhoCertificado;
    nfe.SenhaCertificado = p.SenhaCertificado;
}

}  // namespace

std::string NomeDocumento(TTipoDocumentoConsulta Tipo) {
    switch (Tipo) {
        case tdIE: return "IE";
        case tdCPF: return "CPF";
        default: return "CNPJ";
    }
}

TF_SEFAZ::TF_SEFAZ(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    using namespace vcl;
    SetCaption("Consulta Cadastro");
    BorderStyle = bsDialog;
    Position = poScreenCenter;
    ClientWidth = 520;
    Height = 330;
    L_documento = Make<TLabel>(this, this, "L_documento").Caption("CNPJ").Bounds(12, 14, 60, 16);
    E_documento = Make<TEdit>(this, this, "E_documento").Bounds(80, 10, 160, 21);
    E_documento->ReadOnly = true;
    L_uf = Make<TLabel>(this, this, "L_uf").Caption("UF").Bounds(256, 14, 24, 16);
    cmbUF = Make<TComboBox>(this, this, "cmbUF").Bounds(284, 10, 60, 21);
    cmbUF->Style = csDropDownList;
    for (const char* uf : kEstados) cmbUF->Items.Add(uf);
    cxButton1 = Make<TcxButton>(this, this, "cxButton1").Caption("&Prosseguir").Bounds(360, 8, 100, 25);
    L_progresso = Make<TLabel>(this, this, "L_progresso").Bounds(12, 44, 496, 16).FontColor(clNavy);
    P_resultado = Make<TPanel>(this, this, "P_resultado").Bounds(0, 70, 520, 220);
    P_resultado->BevelOuter = bvNone;
    L_nome = Make<TLabel>(this, P_resultado, "L_nome").Bounds(12, 8, 496, 16).FontStyle({fsBold});
    R_endereco1 = Make<TRadioButton>(this, P_resultado, "R_endereco1").Bounds(12, 36, 496, 20);
    R_endereco1->SetChecked(true);
    R_endereco2 = Make<TRadioButton>(this, P_resultado, "R_endereco2").Bounds(12, 62, 496, 20);
    R_endereco2->SetEnabled(false);
    L_cep = Make<TLabel>(this, P_resultado, "L_cep").Bounds(12, 92, 200, 16);
    b_confirmar = Make<TcxButton>(this, P_resultado, "b_confirmar").Caption("C&onfirmar").Bounds(400, 180, 100, 25);

    OnCreate = rtl::Bind(this, &TF_SEFAZ::FormCreate);
    OnShow = rtl::Bind(this, &TF_SEFAZ::FormShow);
    OnDestroy = rtl::Bind(this, &TF_SEFAZ::FormDestroy);
    cmbUF->OnKeyPress = rtl::Bind(this, &TF_SEFAZ::cmbUFKeyPress);
    cxButton1->OnClick = rtl::Bind(this, &TF_SEFAZ::cxButton1Click);
    b_confirmar->OnClick = rtl::Bind(this, &TF_SEFAZ::b_confirmarClick);
}

void TF_SEFAZ::FormCreate(rtl::TObject*) {
    v_Height = Height;
    F_CEP = new TF_CEP(vcl::Application);
}

void TF_SEFAZ::FormDestroy(rtl::TObject*) {
    delete F_CEP;
    F_CEP = nullptr;
}

void TF_SEFAZ::FormShow(rtl::TObject*) {
    L_documento->SetCaption(NomeDocumento(TipoDocumento));
    E_documento->SetText(Documento);
    P_resultado->SetVisible(false);
    Height = v_Height - P_resultado->Height;
}

void TF_SEFAZ::cmbUFKeyPress(rtl::TObject*, char32_t& Key) { Key = 0; }

std::string TF_SEFAZ::GetValueTag(std::string_view sTag, std::string_view sXML) {
    std::string abre = "<" + std::string(sTag) + ">";
    std::string fecha = "</" + std::string(sTag) + ">";
    size_t a = sXML.find(abre);
    size_t f = sXML.find(fecha);
    if (a == std::string_view::npos || f == std::string_view::npos) return {};
    size_t inicio = a + abre.size();
    if (f < inicio) return {};
    return std::string(sXML.substr(inicio, f - inicio));
}

bool TF_SEFAZ::FindString(std::string_view sSubString, std::string_view sString) {
    return sString.find(sSubString) != std::string_view::npos;
}

void TF_SEFAZ::Inicializa(double) {
    XMLCadastro = TXMLCadastro{};
    Resultado = -1;
}

void TF_SEFAZ::Progresso(const std::string& Texto) {
    L_progresso->SetCaption(Texto);
    vcl::Application->ProcessMessages();
}

TXMLCadastro TF_SEFAZ::ConsultaCadastro(const std::string& CNPJ, const std::string& UF) {
    TXMLCadastro r;
    r.FalhaComunicacao = false;
    TParametrosConsulta p;
    {
        foundation_detail::Consulta q;
        q.Linha("select e.cgc cnpj, p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario, p.edoc_senha, "
                "p.mensageiro, P.CAMINHO_CERTIFICADO as CaminhoCertificado, P.SENHA_CERTIFICADO as SenhaCertificado, "
                "E.UF, e.codigo_empresa")
            .Linha("  from KORVA_FIS.EMPRESA e, KORVA_NFE.PARAMETROS p")
            .Linha(" where e.codigo_empresa = p.codigo_empresa")
            .Linha("   and e.codigo_empresa = korva.pkg_korva.get_empresa");
        q.Open();
        if (q.IsEmpty()) {
            // Without the company's parameters nobody can be asked.
            r.MotivoRetorno = "Parametros NFE não configurado para a empresa";
            r.FalhaComunicacao = true;
            return r;
        }
        auto campo = [&](const char* nome) { return q.FieldByName(nome).AsString(); };
        p = {campo("CNPJ"),       campo("EDOC_HOST"), campo("EDOC_PORTA"),         campo("EDOC_GRUPO"),
             campo("EDOC_USUARIO"), campo("EDOC_SENHA"), campo("MENSAGEIRO"), campo("CAMINHOCERTIFICADO"),
             campo("SENHACERTIFICADO"), campo("UF")};
    }
    std::string host = rtl::Trim(p.Host);
    std::string endereco = host.rfind("http", 0) == 0 ? host + ":" + p.Porta : "http://" + host + ":" + p.Porta;

    std::string cache;
    {
        foundation_detail::Consulta q;
        q.Linha("select xml from KORVA.CACHE_CADASTRO where cnpj = :pCNPJ and uf = :pUF and data >= (sysdate - 1)");
        q.ParamByName("pCNPJ").SetAsString(CNPJ);
        q.ParamByName("pUF").SetAsString(UF);
        q.Open();
        if (!q.IsEmpty()) cache = q.Fields(0).AsString();
        const std::string cStat = GetValueTag("cStat", cache);
        if (cStat.empty() || ServicoParalisado(cStat)) cache.clear();
    }

    net::THttpRequest pedido;
    if (p.Mensageiro == "M") {
        pedido.Headers = {{"encode", "true"}, {"cnpj", p.Cnpj}, {"grupo", p.Grupo}};
        pedido.UserName = p.Usuario;
        pedido.Password = p.Senha;
        // A read time-out: silence while waiting, not a cap on the exchange.
        pedido.Timeout = 0;
        pedido.ReadTimeout = 12000;
    }

    try {
        std::string resposta = cache;
        bool recusada = false;
        if (resposta.empty()) {
            if (p.Mensageiro != "N") {
                pedido.Method = "GET";
                pedido.Url = endereco + "/ManagerAPIWeb/nfe/conscad?" +
                             net::UrlQuery({{"grupo", p.Grupo}, {"cnpj", p.Cnpj}, {"CNPJConsCad", CNPJ}, {"UF", UF}});
                // The manager unreachable, or an error status that carries no
                // fault of its own: nobody asked the registry, so the customer
                // is not consulted rather than taken as answered.
                net::THttpResponse http;
                try {
                    http = net::HttpExecute(pedido);
                } catch (const net::EHttpError&) {
                    r.FalhaComunicacao = true;
                    throw;
                }
                // The manager sends its faults under an error status too; their
                // text is the reason to give, and is never cached.
                recusada = http.StatusCode < 200 || http.StatusCode >= 300;
                if (recusada && !ExcecaoDoManager(http.Body)) {
                    r.FalhaComunicacao = true;
                    throw rtl::Exception("HTTP " + std::to_string(http.StatusCode) + " " + rtl::Trim(http.Body));
                }
                resposta = http.Body;
            } else {
                try {
                    edoc::TspdNFe nfe(nullptr);
                    nfe.AtualizarArquivoServidores = false;
                    ConfiguraComponenteNFe(nfe, p);
                    resposta = nfe.ConsultarCadastro(CNPJ, "CNPJ", UF);
                } catch (const std::exception& e) {
                    r.FalhaComunicacao = true;
                    throw rtl::Exception("Falha ao Consultar Cliente " + std::string(e.what()));
                }
            }
            // A pause of the service is not kept: the next query asks again.
            const std::string cStat = GetValueTag("cStat", resposta);
            if (!recusada && rtl::Length(resposta) <= 4000 && !cStat.empty() && !ServicoParalisado(cStat)) {
                foundation_detail::Consulta q;
                q.Linha("begin")
                    .Linha("  delete KORVA.CACHE_CADASTRO where data <= trunc(sysdate-2);")
                    .Linha("  delete KORVA.CACHE_CADASTRO where cnpj = :pCNPJ and uf= :pUF;")
                    .Linha("  insert into KORVA.CACHE_CADASTRO(cnpj, uf, xml) values (:pCNPJ, :pUF, :pXML);")
                    .Linha("end;");
                q.ParamByName("pCNPJ").SetAsString(CNPJ);
                q.ParamByName("pUF").SetAsString(UF);
                q.ParamByName("pXML").SetAsString(resposta);
                q.ExecSQL();
            }
        }
        if (ExcecaoDoManager(resposta)) {
            std::string motivo = RemoveSemCaixa(resposta, "EspdManNFeException");
            motivo = RemoveSemCaixa(motivo, "EXCEPTION");
            motivo = rtl::StringReplace(motivo, "|", "", rtl::rfReplaceAll);
            motivo = rtl::StringReplace(motivo, ";", "", rtl::rfReplaceAll);
            TXMLCadastro falha;
            falha.XML = resposta;
            falha.MotivoRetorno = motivo;
            falha.FalhaComunicacao = r.FalhaComunicacao;
            return falha;
        }
        TXMLCadastro analise = Analisa(resposta);
        analise.FalhaComunicacao = ServicoParalisado(analise.SituacaoRetorno);
        return analise;
    } catch (const std::exception& e) {
        TXMLCadastro falha;
        falha.MotivoRetorno = e.what();
        falha.FalhaComunicacao = r.FalhaComunicacao;
        return falha;
    }
}

int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF) {
    Progresso("Incializando variáveis de ambiente");
    Inicializa(CodigoEmpresa);
    TipoDocumento = tdCNPJ;
    Documento = CNPJ;

    TXMLCadastro consulta;
    try {
        Progresso("Manager eDoc Consultando Sefaz");
        consulta = ConsultaCadastro(CNPJ, UF);
        XMLCadastro.XML = consulta.XML;
        XMLCadastro.SituacaoRetorno = consulta.SituacaoRetorno;
        XMLCadastro.MotivoRetorno = consulta.MotivoRetorno;
        XMLCadastro.FalhaComunicacao = consulta.FalhaComunicacao;
        Progresso("Analisando retorno");
        Progresso("Retorno: " + XMLCadastro.SituacaoRetorno + " - " + XMLCadastro.MotivoRetorno);
    } catch (const std::exception&) {
        // The query's own tables or settings unreadable: nobody was asked.
        XMLCadastro.SituacaoRetorno.clear();
        XMLCadastro.FalhaComunicacao = true;
        Progresso("Conexão com eDoc falhou");
    }

    auto mostra = [&] {
        L_nome->SetCaption(XMLCadastro.Nome);
        R_endereco1->SetCaption(XMLCadastro.Endereco + " " + XMLCadastro.Numero + " " + XMLCadastro.Bairro + " " +
                                XMLCadastro.Cidade + "-" + XMLCadastro.UF);
        L_cep->SetCaption(XMLCadastro.CEP);
    };

    int resultado = -1;
    if (XMLCadastro.SituacaoRetorno == "111") {
        std::string xml = XMLCadastro.XML, status = XMLCadastro.SituacaoRetorno, motivo = XMLCadastro.MotivoRetorno;
        bool falha = XMLCadastro.FalhaComunicacao;
        XMLCadastro = consulta;
        XMLCadastro.XML = xml;
        XMLCadastro.SituacaoRetorno = status;
        XMLCadastro.MotivoRetorno = motivo;
        XMLCadastro.FalhaComunicacao = falha;
        if (!XMLCadastro.CEP.empty()) XMLCadastro.CEP = FormataCep(XMLCadastro.CEP);
        mostra();
        resultado = XMLCadastro.SituacaoCadastro == "1" ? 0 : 1;
    } else if (XMLCadastro.SituacaoRetorno == "112") {
        // Several registrations: the customer's own, or the first enabled one.
        std::string ieCliente;
        {
            foundation_detail::Consulta q;
            q.Linha("select inscricao_estadual from KORVA_FIN.CLIENTE")
                .Linha(" where replace(replace(replace(replace(cgc, '.', ''), '/', ''), '-', ''), ' ', '') = :CNPJ")
                .Linha(" order by codigo_cliente");
            q.ParamByName("CNPJ").SetAsString(U_Geral::SomenteNumeros(CNPJ));
            q.Open();
            if (!q.IsEmpty()) ieCliente = U_Geral::SomenteNumeros(q.Fields(0).AsString());
        }
        resultado = 0;
        const std::string& xml = XMLCadastro.XML;
        size_t pos = 0;
        for (;;) {
            size_t a = xml.find("<infCad>", pos);
            if (a == std::string::npos) break;
            size_t f = xml.find("</infCad>", a);
            if (f == std::string::npos) break;
            std::string bloco = xml.substr(a, f + 9 - a);
            pos = f + 9;
            std::string cad = GetValueTag("infCad", bloco);
            LeIdentificacao(XMLCadastro, cad);
            if (FindString("<ender>", bloco)) {
                LeEndereco(XMLCadastro, xml, cad);
                XMLCadastro.CEP = FormataCep(GetValueTag("CEP", cad));
                mostra();
            }
            resultado = XMLCadastro.SituacaoCadastro == "1" ? 0 : 1;
            if ((!ieCliente.empty() && U_Geral::SomenteNumeros(XMLCadastro.IE) == ieCliente) || resultado == 0) break;
        }
    }
    Resultado = XMLCadastro.FalhaComunicacao ? 9 : resultado;
    return Resultado;
}

int TF_SEFAZ::ConsultaNovoCNPJ(double CodigoEmpresa, const std::string& CNPJ) {
    this->CodigoEmpresa = CodigoEmpresa;
    Documento = CNPJ;
    TipoDocumento = tdCNPJ;
    Resultado = -1;
    ShowModal();
    return Resultado;
}

void TF_SEFAZ::cxButton1Click(rtl::TObject*) {
    if (cmbUF->ItemIndex() < 0) return;
    Resultado = ConsultaCNPJ(CodigoEmpresa, Documento, cmbUF->Text());
    if ((Resultado == 0 || Resultado == 1) && !XMLCadastro.CEP.empty() && F_CEP) {
        Progresso("Validando CEP...");
        switch (F_CEP->Consulta(XMLCadastro.CEP)) {
            case 0: {
                const TDadosCEP& d = F_CEP->Dados;
                Progresso("Escolha o endereço e clique em \"Confirmar\".");
                R_endereco2->SetCaption(d.Endereco + " " + d.Bairro + " " + d.Municipio + "-" + d.UF);
                R_endereco2->SetEnabled(true);
                Resultado = 0;
                break;
            }
            case 9:
                Progresso("Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e tente "
                          "consultar novamente.");
                Resultado = 9;
                break;
            default:
                Progresso("CEP não encontrado!");
                R_endereco2->SetCaption("CEP não encontrado!");
                R_endereco2->SetEnabled(false);
                R_endereco2->SetChecked(false);
                R_endereco1->SetChecked(true);
                Resultado = 3;
        }
    }
    if (Resultado == 0 || Resultado == 1 || Resultado == 3) {
        Height = v_Height;
        P_resultado->SetVisible(true);
        b_confirmar->SetEnabled(true);
        return;
    }
    if (vcl::MessageDlg("Deseja efetuar nova consulta?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) == vcl::mrYes) {
        if (cmbUF->CanFocus()) cmbUF->SetFocus();
        return;
    }
    SetModalResult(vcl::mrCancel);
}

void TF_SEFAZ::b_confirmarClick(rtl::TObject*) {
    if (R_endereco2->Checked() && F_CEP) {
        const TDadosCEP& d = F_CEP->Dados;
        XMLCadastro.Endereco = d.Endereco;
        XMLCadastro.Bairro = d.Bairro;
        XMLCadastro.Cidade = d.Municipio;
        XMLCadastro.UF = d.UF;
        XMLCadastro.Numero.clear();
    }
    SetModalResult(vcl::mrOk);
}
