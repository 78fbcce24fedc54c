-- How the cargo system's CT-e become inbound invoices: the entry category
-- (and the complement's), the ledger account and the cost object of the
-- posted freight. Empty reads as not configured.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  MULTICTE_CATEGORIA        NUMBER,
  MULTICTE_COMP_CATEGORIA   NUMBER,
  MULTICTE_CONTA_CONTABIL   NUMBER,
  MULTICTE_OBJETO_CUSTO     NUMBER
);
