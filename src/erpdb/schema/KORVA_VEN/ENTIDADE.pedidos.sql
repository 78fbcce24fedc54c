-- The entity's code, tax number and address as the order list shows them.
ALTER TABLE KORVA_VEN.ENTIDADE ADD (
  CODIGO_ENTIDADE  NUMBER,
  CPF_CNPJ         VARCHAR2(20),
  FANTASIA         VARCHAR2(100),
  CEP              VARCHAR2(10),
  CIDADE           VARCHAR2(60),
  UF               VARCHAR2(2)
);
