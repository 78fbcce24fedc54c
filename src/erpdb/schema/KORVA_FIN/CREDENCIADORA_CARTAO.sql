-- Card companies, by the integration type of a collection kind.
CREATE TABLE KORVA_FIN.CREDENCIADORA_CARTAO (
  ID_CREDENCIADORA_CARTAO  NUMBER NOT NULL PRIMARY KEY,
  TIPO_INTEGRACAO_API      VARCHAR2(20),
  NOME                     VARCHAR2(100),
  CNPJ                     VARCHAR2(20)
);
