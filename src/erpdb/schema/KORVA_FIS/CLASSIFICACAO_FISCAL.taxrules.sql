-- The DIFAL calculation form of a classification ("U" single base, "D"
-- double) and whether it takes precedence over the automatic ICMS rules.
ALTER TABLE KORVA_FIS.CLASSIFICACAO_FISCAL ADD (
  FORMA_CALCULO_DIFAL         VARCHAR2(1),
  POSSUI_EXCECAO_REGRA_DIFAL  NUMBER(1)
);
