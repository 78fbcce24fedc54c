-- Rural properties an invoice can deliver to.
CREATE TABLE KORVA_AGR.PROPRIEDADE_RURAL (
  ID_PROPRIEDADE_RURAL  NUMBER NOT NULL PRIMARY KEY,
  NOME                  VARCHAR2(100),
  ENDERECO              VARCHAR2(200),
  NUMERO                VARCHAR2(20),
  COMPLEMENTO           VARCHAR2(200),
  CEP                   VARCHAR2(10),
  CIDADE                VARCHAR2(100),
  UF                    VARCHAR2(2)
);
