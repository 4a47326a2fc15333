"""The analytics report: events files, their SQLite store and queries, figures, pictures and page."""
