// Configuration row and the single-value lookups every screen uses.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "db/Params.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Graphics.h"

namespace U_KORVA {

using foundation_detail::Consulta;

namespace {

// Two-line statement of RetornaCampo and RetornaCampos.
void MontaSelecao(Consulta& q, std::string_view Tabela, std::string_view Campos, std::string_view CampoChave,
                  std::string_view Condicao) {
    q.Linha("SELECT " + std::string(Campos) + " FROM " + std::string(Tabela) + " WHERE " + std::string(CampoChave) +
            " = :1");
    if (!Condicao.empty()) q.Linha("AND (" + std::string(Condicao) + ")");
}

// A plain (unquoted) Oracle name, possibly schema-qualified.
bool NomeSimples(std::string_view nome) {
    if (nome.empty()) return false;
    bool inicio = true;
    for (char c : nome) {
        bool letra = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        bool outro = (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#';
        if (c == '.') {
            if (inicio) return false;
            inicio = true;
        } else if (inicio ? !letra : !(letra || outro)) {
            return false;
        } else {
            inicio = false;
        }
    }
    return !inicio;
}

uint32_t LeU32(const rtl::Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// The field of the one row a statement on DUAL (or an aggregate) answers.
rtl::Variant CampoUnico(std::string_view sql, std::string_view campo) {
    Consulta q;
    q.Linha(sql);
    q.Open();
    return q.FieldByName(campo).Value();
}

std::string NomeComputador() {
    char nome[256] = {};
    if (gethostname(nome, sizeof nome - 1) != 0) return {};
    // The Windows computer name the module compared against has 15 characters at most.
    return rtl::Copy(nome, 1, 15);
}

}  // namespace

rtl::Variant RetornaConfiguracao(std::string_view Campo) {
    Consulta q;
    q.Linha("SELECT " + std::string(Campo) + " FROM KORVA.CONFIG_KORVA");
    q.Open();
    if (q.IsEmpty()) return rtl::Null;
    return q.FieldByName(Campo).Value();
}

rtl::Variant RetornaCampo(std::string_view Tabela, std::string_view Campo, std::string_view CampoChave,
                          std::string_view Condicao, const rtl::Variant& Valor) {
    Consulta q;
    MontaSelecao(q, Tabela, Campo, CampoChave, Condicao);
    q.ParamByName("1").SetAsString(rtl::VarToStr(Valor));
    q.Open();
    if (q.IsEmpty()) return rtl::Null;
    return q.Fields(0).Value();
}

std::unique_ptr<db::TParams> RetornaCampos(std::string_view Tabela, std::string_view Campos,
                                           std::string_view CampoChave, std::string_view Condicao,
                                           const rtl::Variant& Valor) {
    Consulta q;
    MontaSelecao(q, Tabela, Campos, CampoChave, Condicao);
    q.ParamByName("1").SetValue(Valor);
    q.Open();
    if (q.IsEmpty()) return nullptr;
    auto lista = std::make_unique<db::TParams>();
    for (int i = 0; i < q.FieldCount(); ++i) {
        db::TField& f = q.Fields(i);
        db::TParam& p = lista->CreateParam(f.DataType(), f.FieldName(), db::ptInputOutput);
        p.SetValue(rtl::Variant(f.IsNull() ? std::string() : f.AsString()));
    }
    return lista;
}

db::TQuery* AbreQuery(db::TQuery*& Query, std::string_view SQL) {
    Query = new db::TQuery(nullptr);
    try {
        Query->SetDatabaseName("data_base");
        Query->SQL().Clear();
        Query->SQL().Add(std::string(SQL));
        Query->Open();
    } catch (...) {
        rtl::TComponent::FreeAndNil(Query);
        throw;
    }
    return Query;
}

rtl::TDateTime RetornaDataServidor() { return CampoUnico("SELECT SYSDATE \"Data\" FROM DUAL", "Data").AsDateTime(); }

rtl::TDateTime RetornaDataServidorUtc(std::string_view Banco) {
    Consulta q{std::string(Banco)};
    q.Linha("SELECT SYSDATE AGORA, SESSIONTIMEZONE FUSO FROM DUAL");
    q.Open();
    const rtl::TDateTime agora = q.FieldByName("AGORA").AsDateTime();
    // "-03:00": the offset east of UTC; an unreadable one counts as UTC.
    const std::string fuso = rtl::Trim(q.FieldByName("FUSO").AsString());
    char sinal = 0;
    int horas = 0, minutos = 0;
    if (std::sscanf(fuso.c_str(), "%c%2d:%2d", &sinal, &horas, &minutos) < 2 || (sinal != '+' && sinal != '-'))
        return agora;
    const int64_t leste = (sinal == '-' ? -1 : 1) * (int64_t(horas) * 60 + minutos);
    return rtl::IncMinute(agora, -leste);
}

std::string RetornaUsuario() { return rtl::VarToStr(CampoUnico("select user \"USER\" from dual", "USER")); }

int64_t RetornaCodigoUsuario() {
    return CampoUnico("select uid \"CODIGO_USER\" from dual", "CODIGO_USER").AsInteger();
}

rtl::Variant RetornaEmpresa() {
    rtl::Variant v = CampoUnico("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual", "EMPRESA");
    return rtl::Variant(static_cast<long long>(v.IsNullOrEmpty() ? 0 : v.AsInteger()));
}

namespace {

// The tables stay locked until the caller's transaction ends: every
// workstation that draws numbers from them takes the same lock first.
void TravaNumeracao(std::string_view tabelas) {
    Consulta q;
    q.Linha("begin").Linha("  lock table " + std::string(tabelas) + " in exclusive mode;").Linha("end;");
    q.ExecSQL();
}

}  // namespace

void TravaNumeracaoNotas() { TravaNumeracao("/*PRG #1753*/ korva_mat.nota_saida, korva_mat.nota_entrada"); }

void TravaNumeracaoFretes() { TravaNumeracao("korva_pec.frete_ctrc"); }

bool FormularioSemControle() {
    const rtl::Variant controla = RetornaConfiguracao("controla_formulario");
    return !controla.IsNullOrEmpty() && controla.AsFloat() == 0;
}

rtl::Variant ClienteDaEntidade(std::string_view Origem, const rtl::Variant& CodigoEntidade) {
    Consulta q;
    q.Linha("SELECT C.CODIGO_CLIENTE" + std::string(Origem))
        .Linha("   AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE")
        .Linha(" ORDER BY C.CODIGO_CLIENTE");
    q.ParamByName("CODIGO_ENTIDADE").SetValue(CodigoEntidade);
    q.Open();
    return q.IsEmpty() ? rtl::Variant() : q.FieldByName("CODIGO_CLIENTE").Value();
}

double RetornaSequencia(std::string_view NomeSequencia, std::string_view Banco) {
    std::string nome = rtl::Trim(NomeSequencia);
    std::string erro = "Sequence " + nome + " não existe!";
    // Only a sequence's name may go into the statement.
    if (!NomeSimples(nome)) throw rtl::Exception(erro);
    try {
        Consulta q{std::string(Banco)};
        q.Linha("SELECT " + nome + ".NEXTVAL SEQUENCIAL FROM DUAL");
        q.Open();
        return q.FieldByName("SEQUENCIAL").AsFloat();
    } catch (const std::exception&) {
        throw rtl::Exception(erro);
    }
}

std::string RetornaNomeEmpresa(double CodigoEmpresa) {
    if (CodigoEmpresa <= 0) return "<Todas>";
    Consulta q;
    q.Linha("select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    q.ParamByName("empresa").SetAsFloat(CodigoEmpresa);
    q.Open();
    return rtl::AnsiUpperCase(q.FieldByName("NOME").AsString());
}

std::string RetornaNomeInstalacao() {
    return rtl::VarToStr(CampoUnico("select UPPER(min(name)) NAME from KORVA.parameters", "NAME"));
}

std::string RetornaRamoAtividade(double Empresa) {
    Consulta q;
    q.Linha("SELECT RAMO_ATIVIDADE FROM KORVA_FIS.EMPRESA ");
    q.Linha(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ");
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa);
    q.Open();
    return q.FieldByName("RAMO_ATIVIDADE").AsString();
}

std::unique_ptr<vcl::TPicture> RetornaLogotipo() {
    try {
        Consulta q;
        q.Linha("SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA");
        q.Linha(" WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA");
        q.Open();
        if (q.IsEmpty() || q.FieldByName("LOGOTIPO").IsNull()) return nullptr;
        rtl::Bytes dados = q.FieldByName("LOGOTIPO").AsBytes();
        // A Windows bitmap: "BM", the file header and an info header with the size.
        if (dados.size() < 26 || dados[0] != 'B' || dados[1] != 'M') return nullptr;
        auto bmp = std::make_unique<vcl::TPicture>();
        bmp->Width = int(LeU32(dados, 18));
        bmp->Height = std::abs(int(LeU32(dados, 22)));
        bmp->Data = std::move(dados);
        return bmp;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string RetornaNomeMaquina() {
    const char* cliente = std::getenv("ClientName");
    std::string nome = cliente ? cliente : "";
    std::string aparado = rtl::Trim(nome);
    if (aparado.empty() || aparado == "Console" || aparado == "MS Sans Serif" || rtl::Length(aparado) < 4 ||
        nome.find('?') != std::string::npos || nome.find("ÿ") != std::string::npos)
        nome = NomeComputador();
    return rtl::AnsiUpperCase(nome);
}

bool PermiteAcao(std::string_view Acao, std::string_view Form) {
    // Rights are kept as denials per user, screen and action: what is not
    // denied is allowed.
    Consulta q;
    q.Linha("SELECT COUNT(*) QTDE FROM KORVA.ACAO_NEGADA");
    q.Linha(" WHERE USUARIO = USER AND UPPER(FORM) = UPPER(:FORM) AND UPPER(ACAO) = UPPER(:ACAO)");
    q.ParamByName("FORM").SetAsString(Form);
    q.ParamByName("ACAO").SetAsString(Acao);
    q.Open();
    return q.FieldByName("QTDE").AsInteger() == 0;
}

void AtualizaQuery(db::TDataSet* Query, std::string_view) {
    db::TBookmark marca = Query->GetBookmark();
    const int posicao = Query->RecNo();
    Query->Close();
    Query->Open();
    if (!Query->IsEmpty()) {
        // Reopened rows are new records here; the bookmark's position stands
        // for the record it marked, as it did for the reopened query before.
        if (Query->BookmarkValid(marca))
            Query->GotoBookmark(marca);
        else if (posicao > 0 && posicao <= Query->RecordCount())
            Query->SetRecNo(posicao);
    }
    Query->FreeBookmark(marca);
}

void FechaQueries(rtl::TComponent* Form) {
    for (int i = 0; i < Form->ComponentCount(); ++i)
        if (auto* q = dynamic_cast<db::TQuery*>(Form->Components(i)); q && q->Active()) q->Close();
}

bool RegistroAlterado(db::TDataSet* Query, const std::vector<std::string>& Campos) {
    if (!Query || !Query->Active() || Query->IsEmpty()) return false;
    const db::TDataSetState estado = Query->State();
    for (int i = 0; i < Query->FieldCount(); ++i) {
        db::TField& f = Query->Fields(i);
        if (!Campos.empty() && std::none_of(Campos.begin(), Campos.end(), [&](const std::string& c) {
                return rtl::SameText(c, f.FieldName());
            }))
            continue;
        if (estado == db::dsInsert) {
            if (!f.IsNull()) return true;
        } else if (estado == db::dsEdit) {
            // A blob has no text to compare: its bytes tell whether it was written.
            if (f.IsBlob()) {
                rtl::Variant antigo = f.OldValue();
                rtl::Bytes novo = f.IsNull() ? rtl::Bytes() : f.AsBytes();
                rtl::Bytes velho = antigo.IsNullOrEmpty() ? rtl::Bytes() : antigo.AsBytes();
                if (f.IsNull() != antigo.IsNullOrEmpty() || novo != velho) return true;
            } else if (rtl::VarToStr(f.NewValue()) != rtl::VarToStr(f.OldValue())) {
                return true;
            }
        }
    }
    return false;
}

rtl::Variant IIf(const rtl::Variant& Condicao, const rtl::Variant& SeVerdadeiro, const rtl::Variant& SeFalso) {
    return Condicao.AsBoolean() ? SeVerdadeiro : SeFalso;
}

rtl::Variant Nvl(const rtl::Variant& Valor, const rtl::Variant& Padrao) {
    return Valor.IsNullOrEmpty() ? Padrao : Valor;
}

std::string MensagemErroPkg(std::string_view Mensagem) {
    Consulta q("data_base");
    q.Linha("select korva.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual");
    q.ParamByName("mensagem").SetAsString(Mensagem);
    q.Open();
    std::string texto = q.FieldByName("mensagem").AsString();
    return rtl::Trim(texto).empty() ? std::string(Mensagem) : texto;
}

}  // namespace U_KORVA

namespace U_KORVA {

bool ValidaCNPJ(std::string_view CNPJ) {
    Consulta q;
    q.Linha("select /*PRG#4370*/ korva_mat.cnpj(:cnpj) \"valido\" from dual");
    q.ParamByName("cnpj").SetAsString(std::string(CNPJ));
    q.Open();
    const bool valido = q.FieldByName("valido").AsString() != "N";
    return valido && CNPJ != "99.999.999/9999-99";
}

}  // namespace U_KORVA
