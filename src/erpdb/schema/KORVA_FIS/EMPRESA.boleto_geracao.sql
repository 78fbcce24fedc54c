-- The company's address, phone, state registration and financial e-mail,
-- as slips and duplicatas print them.
ALTER TABLE KORVA_FIS.EMPRESA ADD (
  ENDERECO            VARCHAR2(100),
  NUMERO              VARCHAR2(10),
  BAIRRO              VARCHAR2(60),
  FONE                VARCHAR2(20),
  INSCRICAO_ESTADUAL  VARCHAR2(20),
  EMAIL_FINANCEIRO    VARCHAR2(200)
);
