-- The cooperative's rural properties, from which members deliver milk.
CREATE TABLE KORVA_COOP.PROPRIEDADE_RURAL (
  ID_PROPRIEDADE_RURAL  NUMBER NOT NULL PRIMARY KEY,
  ID_ENTIDADE           NUMBER,
  ENDERECO              VARCHAR2(200),
  BAIRRO                VARCHAR2(100),
  CIDADE                VARCHAR2(100),
  CEP                   VARCHAR2(10),
  UF                    VARCHAR2(2),
  INSCRICAO_PRODUTOR    VARCHAR2(20),
  INSCRICAO_ESTADUAL    VARCHAR2(20),
  CNPJ                  VARCHAR2(20),
  TELEFONE              VARCHAR2(20)
);
