-- A rural property of an entity (a cattle producer's farm).
CREATE TABLE KORVA_VEN.PROPRIEDADE_RURAL (
  ID_PROPRIEDADE_RURAL  NUMBER NOT NULL PRIMARY KEY,
  ID_ENTIDADE           NUMBER,
  DESCRICAO             VARCHAR2(100),
  INSCRICAO_PRODUTOR    VARCHAR2(20),
  ENDERECO              VARCHAR2(200),
  CEP                   VARCHAR2(10)
);
