-- The entity's address as the loading lists show it.
ALTER TABLE KORVA_VEN.ENTIDADE ADD (
  ENDERECO  VARCHAR2(200),
  NUMERO    VARCHAR2(20),
  BAIRRO    VARCHAR2(100)
);
