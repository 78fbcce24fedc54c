-- Whether the company deducts ICMS and FECP from the PIS and COFINS bases of
-- its inbound invoices, and a court order excluding ICMS from the PIS base.
ALTER TABLE KORVA_FIS.EMPRESA ADD (
  DEDUZ_ICMS_PIS                 NUMBER(1),
  DEDUZ_ICMS_COFINS              NUMBER(1),
  DEDUZ_FECP_BASE_PIS            NUMBER(1),
  DEDUZ_FECP_BASE_COFINS         NUMBER(1),
  LIMINAR_EXCLUIR_ICMS_BASE_PIS  NUMBER(1)
);
