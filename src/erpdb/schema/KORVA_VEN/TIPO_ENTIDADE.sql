-- The kinds of entity (customer, supplier, carrier, rancher...), by code.
CREATE TABLE KORVA_VEN.TIPO_ENTIDADE (
  ID_TIPO_ENTIDADE      NUMBER NOT NULL PRIMARY KEY,
  CODIGO_TIPO_ENTIDADE  NUMBER,
  DESCRICAO             VARCHAR2(60)
);
