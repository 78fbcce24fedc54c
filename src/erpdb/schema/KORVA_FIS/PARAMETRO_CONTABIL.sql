-- Named accounting parameters (NOME such as 'p$dias_emissao_titulo_avulso')
-- with a number or a text value.
CREATE TABLE KORVA_FIS.PARAMETRO_CONTABIL (
  NOME     VARCHAR2(100) NOT NULL PRIMARY KEY,
  VALOR_N  NUMBER,
  VALOR_C  VARCHAR2(4000)
);
