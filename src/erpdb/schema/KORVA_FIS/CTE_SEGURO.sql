-- Cargo-insurance rows of a CT-e: who insures (RESPONSAVEL_SEGURO 4: the
-- issuer's insurer), the insurer and the endorsement's state ("A", "P", "C").
CREATE TABLE KORVA_FIS.CTE_SEGURO (
  ID_CTE_SEGURO         NUMBER NOT NULL PRIMARY KEY,
  ID_CTE                NUMBER NOT NULL,
  RESPONSAVEL_SEGURO    NUMBER(1),
  ID_SEGURADORA         NUMBER,
  NUMERO_AVERBACAO      VARCHAR2(60),
  DATA_AVERBACAO        DATE,
  SITUACAO_AVERBACAO    VARCHAR2(1),
  XML_RETORNO           CLOB
);
