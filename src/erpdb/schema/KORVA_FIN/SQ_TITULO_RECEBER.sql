-- Keys of receivable titles (above those of the demo data).
CREATE SEQUENCE KORVA_FIN.SQ_TITULO_RECEBER START WITH 100001 INCREMENT BY 1;
