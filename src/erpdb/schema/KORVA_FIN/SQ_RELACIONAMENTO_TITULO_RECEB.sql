-- Keys of the links of titles to outbound invoices (above the demo's).
CREATE SEQUENCE KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB START WITH 100001 INCREMENT BY 1;
