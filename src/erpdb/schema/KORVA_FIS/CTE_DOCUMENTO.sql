-- The documents a CT-e carries: NF-e by key (model 55), paper notes (1, 4)
-- with their amounts, other documents (0, 10, 99).
CREATE TABLE KORVA_FIS.CTE_DOCUMENTO (
  ID_CTE_DOCUMENTO    NUMBER NOT NULL PRIMARY KEY,
  ID_CTE              NUMBER NOT NULL,
  MODELO_DOCUMENTO    NUMBER(2),
  SERIE               VARCHAR2(3),
  NUMERO_DOCUMENTO    VARCHAR2(20),
  DATA_EMISSAO        DATE,
  VALOR_BASE_ICMS     NUMBER(15,2),
  VALOR_ICMS          NUMBER(15,2),
  VALOR_BASE_ICMS_ST  NUMBER(15,2),
  VALOR_ICMS_ST       NUMBER(15,2),
  VALOR_PRODUTOS      NUMBER(15,2),
  VALOR_TOTAL         NUMBER(15,2),
  CFOP                VARCHAR2(4),
  CHAVE_ACESSO        VARCHAR2(44),
  PIN                 VARCHAR2(9),
  DATA_PREVISTA       DATE
);
