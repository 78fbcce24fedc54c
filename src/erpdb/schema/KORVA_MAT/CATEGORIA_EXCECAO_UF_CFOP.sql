-- The company states where an entry category that allows interstate
-- transport takes any entry CFOP (no within/outside-the-state restriction).
CREATE TABLE KORVA_MAT.CATEGORIA_EXCECAO_UF_CFOP (
  SEQUENCIAL_CATEGORIA_ENTRADA  NUMBER NOT NULL,
  UF                            VARCHAR2(2) NOT NULL
);
