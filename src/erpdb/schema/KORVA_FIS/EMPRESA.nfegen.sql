-- The issuer's municipal registration and activity code (CNAE).
ALTER TABLE KORVA_FIS.EMPRESA ADD (
  INSCRICAO_MUNICIPAL  VARCHAR2(20),
  CNAE                 VARCHAR2(10)
);
