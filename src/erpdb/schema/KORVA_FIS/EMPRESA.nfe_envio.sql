-- The issuer's data of the NF-e: trade name, address complement, the town's
-- IBGE code, the ST registration and the tax regime (1 Simples Nacional).
ALTER TABLE KORVA_FIS.EMPRESA ADD (
  NOME_FANTASIA        VARCHAR2(60),
  COMPLEMENTO          VARCHAR2(60),
  CODIGO_MUNICIPIO     VARCHAR2(7),
  INSCRICAO_ESTADUAL_ST VARCHAR2(20),
  REGIME_TRIBUTARIO    NUMBER(1)
);
