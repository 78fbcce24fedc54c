-- The entity's address as the loading lists show it.
ALTER TABLE KORVA_VEN.ENTIDADE ADD (
  ENDERECO  VARCHAR2(200),
  NUMERO    VARCHAR2(20),
  BAIRRO    VARCHAR2(100),
  CEP       VARCHAR2(9),
  MUNICIPIO VARCHAR2(100),
  UF        VARCHAR2(2)
);
