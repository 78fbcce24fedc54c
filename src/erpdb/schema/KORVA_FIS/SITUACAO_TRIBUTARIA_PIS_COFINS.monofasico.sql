-- A PIS/COFINS situation's own rule for the PIS and COFINS bases: whether it
-- overrides the company's, and whether the ICMS and the FECP come off each.
ALTER TABLE KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS ADD (
  POSSUI_EXCECAO_BASE_PIS_COFINS  NUMBER(1),
  DEDUZ_ICMS_BASE_PIS             NUMBER(1),
  DEDUZ_ICMS_BASE_COFINS          NUMBER(1),
  DEDUZ_FECP_BASE_PIS             NUMBER(1),
  DEDUZ_FECP_BASE_COFINS          NUMBER(1)
);
