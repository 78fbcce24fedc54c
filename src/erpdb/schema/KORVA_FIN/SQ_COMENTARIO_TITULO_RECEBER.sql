-- Keys of the collection follow-up comments of receivable titles.
CREATE SEQUENCE KORVA_FIN.SQ_COMENTARIO_TITULO_RECEBER START WITH 1 INCREMENT BY 1;
