-- The customer's delivery places (other than its main address).
CREATE TABLE KORVA_FIN.LOCAL_ENTREGA (
  SEQUENCIAL_LOCAL_ENTREGA NUMBER NOT NULL PRIMARY KEY,
  CODIGO_CLIENTE           NUMBER NOT NULL,
  DESCRICAO                VARCHAR2(100),
  ENDERECO                 VARCHAR2(100),
  NUMERO                   VARCHAR2(10),
  BAIRRO                   VARCHAR2(60),
  CIDADE                   VARCHAR2(60),
  CEP                      VARCHAR2(10),
  UF                       VARCHAR2(2)
);
