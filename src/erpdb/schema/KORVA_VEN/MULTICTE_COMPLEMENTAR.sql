-- The complementary-freight CT-e the outside cargo system issued, each with
-- its integration protocol and the error of its last inbound import.
CREATE TABLE KORVA_VEN.MULTICTE_COMPLEMENTAR (
  ID_MULTICTE_COMPLEMENTAR  NUMBER NOT NULL PRIMARY KEY,
  INTEGRADO                 NUMBER(1),
  PROTOCOLO_INTEGRACAO      NUMBER,
  CTE_NUMERO                NUMBER,
  CTE_SERIE                 NUMBER,
  CTE_CHAVE_ACESSO          VARCHAR2(44),
  CTE_DATA_EMISSAO          DATE,
  CTE_SITUACAO              VARCHAR2(1),
  CTE_XML                   CLOB,
  CTE_LOG_ERROS             VARCHAR2(4000),
  CTE_FINALIZADO            NUMBER(1)
);
