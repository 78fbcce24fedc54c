-- A livestock producer's farm: its address and producer registration.
CREATE TABLE KORVA_PEC.PROPRIEDADE_RURAL (
  ID_PROPRIEDADE_RURAL   NUMBER NOT NULL PRIMARY KEY,
  NOME                   VARCHAR2(100),
  ENDERECO               VARCHAR2(200),
  BAIRRO                 VARCHAR2(100),
  CEP                    VARCHAR2(10),
  FONE                   VARCHAR2(20),
  INSCRICAO_PRODUTOR     VARCHAR2(20)
);
