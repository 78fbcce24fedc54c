-- Keys of the collection instructions given to titles.
CREATE SEQUENCE KORVA_FIN.SQ_INSTRUCAO_TITULO START WITH 1 INCREMENT BY 1;
