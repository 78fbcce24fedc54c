-- Storage addresses: the warehouse and chamber they lie in.
CREATE TABLE KORVA_MAT.ENDERECO_ALMOXARIFADO (
  ID_ENDERECO_ALMOXARIFADO  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO                 VARCHAR2(100),
  ID_ALMOXARIFADO           NUMBER,
  ID_CAMARA                 NUMBER
);
